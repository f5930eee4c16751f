// Opening the information page, business and scene editor.
#pragma once

#include <string>

#include "model/tour.h"
#include "model/tour_node.h"
#include "ui/dialogs/editor_hooks.h"

class QWidget;

namespace roamlet {

struct Session;

// Edits the item of a node as one step of the tour: an information page or
// a business (its part names the editor's tab), or a scene. A page or
// business number one beyond the last adds a new item with OK. True when OK
// saved the editor.
bool EditPageItem(QWidget* parent, Session& session, const EditorHooks& hooks, const TourNode& node);

// Edits scene `facing` of the location editor's copy of location `number`
// in that copy (the location editor records the step). True when saved.
bool EditSceneOfLocationCopy(QWidget* parent, Session& session, const EditorHooks& hooks, int number,
                             TourLocation& location, int facing);

}  // namespace roamlet
