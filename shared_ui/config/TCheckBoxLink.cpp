/*
 * Forwards the settings model's checked state to and from the wrapped button.
 */
#include "shared_ui/config/TCheckBoxLink.h"

#include <QAbstractButton>

bool TCheckBoxLink::Checked() const {
    return box_.isChecked();
}

void TCheckBoxLink::SetChecked(bool checked) {
    box_.setChecked(checked);
}
