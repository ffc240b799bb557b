/*
 * Adapts a combo box to the settings model's choice interface, storing each item's number and
 * value as item data under two roles.
 */
#include "shared_ui/config/TChoiceLink.h"

#include <QComboBox>

namespace {
// The role after Qt::UserRole, where addItem puts the number.
constexpr int kValueRole = Qt::UserRole + 1;
}

void TChoiceLink::Clear() {
    choice_.clear();
}

void TChoiceLink::AddItem(const std::u16string& text, std::int32_t number, const std::u16string& value) {
    choice_.addItem(QString::fromStdU16String(text), number);
    // The item just added is the last one, at count() - 1.
    choice_.setItemData(choice_.count() - 1, QString::fromStdU16String(value), kValueRole);
}

std::int32_t TChoiceLink::Count() const {
    return choice_.count();
}

std::u16string TChoiceLink::ItemText(std::int32_t index) const {
    return choice_.itemText(index).toStdU16String();
}

std::u16string TChoiceLink::ItemValue(std::int32_t index) const {
    return choice_.itemData(index, kValueRole).toString().toStdU16String();
}

std::int32_t TChoiceLink::ItemIndex() const {
    return choice_.currentIndex();
}

void TChoiceLink::SetItemIndex(std::int32_t index) {
    choice_.setCurrentIndex(index);
}
