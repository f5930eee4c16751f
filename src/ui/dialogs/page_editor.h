// Opening the information page, business and scene editor.
#pragma once

#include <string>

#include "model/tour.h"
#include "ui/dialogs/editor_hooks.h"

class QWidget;

namespace roamlet {

struct Session;

// Edits the item of a key as one step of the tour: "I" + tab or "i0" and an
// information page, "B" + tab or "b0" and a business, "S" + facing and a
// location. A page or business number one beyond the last adds a new item
// with OK. True when OK saved the editor.
bool EditPageItem(QWidget* parent, Session& session, const EditorHooks& hooks, const std::string& key);

// Edits scene `facing` of the location editor's copy of location `number`
// in that copy (the location editor records the step). True when saved.
bool EditSceneOfLocationCopy(QWidget* parent, Session& session, const EditorHooks& hooks, int number,
                             TourLocation& location, int facing);

}  // namespace roamlet
