#pragma once
// The settings model's view of a settings dialog: the dialog's check boxes, choice boxes and lists by
// name (without regard to case), each behind the interface the settings class reads and writes.
#include "player/model/settings/IConfigForm.h"

#include <map>
#include <memory>

class QObject;

class TConfigFormControls : public IConfigForm {
public:
    // The controls are looked for among the children of `form`, which must outlive this object.
    explicit TConfigFormControls(QObject& form) : form_(form) {}

    IConfigCheckBox* FindCheckBox(std::string_view name) override;
    IConfigChoice* FindChoice(std::string_view name) override;
    IConfigGrid* FindGrid(std::string_view name) override;

private:
    QObject& form_;
    std::map<const QObject*, std::unique_ptr<IConfigCheckBox>> checkLinks_;
    std::map<const QObject*, std::unique_ptr<IConfigChoice>> choiceLinks_;
    std::map<const QObject*, std::unique_ptr<IConfigGrid>> gridLinks_;
};
