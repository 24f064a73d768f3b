// Compiled by the test suite twice: with a control of the form it builds, with CONTROL_NAME set to
// a name the form does not have it must not.
#include "form/ControlModel.h"

#ifndef CONTROL_NAME
#define CONTROL_NAME "编辑框9"
#endif

void SetTheBox(form::ControlModel& model) {
    model.SetText(CONTROL_NAME, "text");
}
