#pragma once

namespace form {

enum class ControlKind { EditBox, Label, Button, CheckBox, ComboBox, ListView, Browser, FileDialog };

// What a control can raise; handlers are connected through ControlModel::Connect.
enum class ControlEvent {
    Clicked,         // buttons and check boxes, by mouse release or keyboard
    LeftButtonDown,  // the left mouse button pressed on a label or a button
    RightClick,      // list views
    ItemPicked,      // combo box: an item chosen from the list
    TextEdited,      // combo box: the user typed into its edit part
    EnterPressed,    // one-line edit box: Enter (or Return) pressed in it
    MenuItemPicked,  // ConfigMenu: the control name is the item's text
};

enum class MessageIcon { None, Error, Information };

}  // namespace form
