// A fixture for the editors' fields: a QApplication on the offscreen
// platform, a session over a scripted host, field services that print into
// a PDF file of a temporary folder, and the small files of data/.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QPrinter>
#include <QProcess>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "support/temp_folder.h"
#include "support/test_session.h"
#include "ui/fields/field_services.h"

namespace roamlet::test {

inline QApplication& FieldTestApplication() {
    static int argc = 1;
    static char name[] = "roamlet-field-tests";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

inline std::string DataFile(const std::string& name) { return std::string(ROAMLET_TEST_DATA_DIR) + "/" + name; }

inline std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class FieldTest : public ::testing::Test {
protected:
    FieldTest() {
        FieldTestApplication();
        QGuiApplication::clipboard()->clear();
        services.printing.makePrinter = [this] {
            auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(QString::fromStdString(pdf));
            printer->setPageSize(QPageSize(QPageSize::A4));
            return printer;
        };
        services.printing.runDialog = [this](QPrinter&, QWidget*) {
            ++dialogsShown;
            return dialogAnswer;
        };
    }

    // The text of the printed PDF, pages separated by form feeds.
    std::string PrintedText() const {
        QProcess process;
        process.start(QStringLiteral("pdftotext"),
                      {QStringLiteral("-layout"), QString::fromStdString(pdf), QStringLiteral("-")});
        process.waitForFinished(20000);
        return process.readAllStandardOutput().toStdString();
    }
    int PrintedPages() const {
        const std::string text = PrintedText();
        return static_cast<int>(std::count(text.begin(), text.end(), '\f'));
    }
    bool Printed() const { return std::filesystem::exists(pdf); }

    TestSession t;
    FieldServices services{t.session};
    TempFolder folder;
    std::string pdf = folder / "printed.pdf";
    PrintDialogAnswer dialogAnswer = PrintDialogAnswer::Print;
    int dialogsShown = 0;
};

}  // namespace roamlet::test
