/*
 * Adapts a Qt form to the settings model. Each Find method looks up a child control by name,
 * ignoring case, and wraps it in a link object that implements the model's check-box, choice or
 * grid interface. Links are created on first request and cached per control, so repeated lookups
 * return the same pointer, owned by this object.
 */
#include "shared_ui/config/TConfigFormControls.h"

#include "shared_ui/config/TCheckBoxLink.h"
#include "shared_ui/config/TChoiceLink.h"
#include "shared_ui/config/TListGridLink.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QListWidget>

namespace {

// The search is linear over all descendants of the given type. If two names differ only in case,
// the first match in findChildren order wins.
template <class Control> Control* FindControl(QObject& form, std::string_view name) {
    const QString wanted = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
    for (Control* control : form.findChildren<Control*>()) {
        if (control->objectName().compare(wanted, Qt::CaseInsensitive) == 0) {
            return control;
        }
    }
    return nullptr;
}

} // namespace

IConfigCheckBox* TConfigFormControls::FindCheckBox(std::string_view name) {
    auto* box = FindControl<QAbstractButton>(form_, name);
    // A button that cannot be checked is treated as absent, so the lookup returns null.
    if (box == nullptr || !box->isCheckable()) {
        return nullptr;
    }
    // operator[] inserts an empty slot on the first lookup of a control, and the next lines fill
    // it.
    auto& link = checkLinks_[box];
    if (!link) {
        link = std::make_unique<TCheckBoxLink>(*box);
    }
    return link.get();
}

IConfigChoice* TConfigFormControls::FindChoice(std::string_view name) {
    auto* choice = FindControl<QComboBox>(form_, name);
    if (choice == nullptr) {
        return nullptr;
    }
    auto& link = choiceLinks_[choice];
    if (!link) {
        link = std::make_unique<TChoiceLink>(*choice);
    }
    return link.get();
}

IConfigGrid* TConfigFormControls::FindGrid(std::string_view name) {
    auto* list = FindControl<QListWidget>(form_, name);
    if (list == nullptr) {
        return nullptr;
    }
    auto& link = gridLinks_[list];
    if (!link) {
        link = std::make_unique<TListGridLink>(*list);
    }
    return link.get();
}
