// Answers the next modal dialog of a test: the action runs on the dialog
// as soon as it is the active modal widget (given up after two seconds).
#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

namespace roamlet::test {

inline void WhenModalShows(std::function<void(QWidget*)> act) {
    auto* timer = new QTimer;
    auto attempts = std::make_shared<int>(400);
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, attempts, act = std::move(act)] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal && --*attempts > 0) return;
        timer->stop();
        timer->deleteLater();
        if (modal) act(modal);
    });
    timer->start();
}

}  // namespace roamlet::test
