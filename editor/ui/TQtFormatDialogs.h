#pragma once
// The font and colour choosers on screen: the system's font dialog with a charset ("Script") list
// beside it, and the colour dialog.
#include "editor/ui/IFormatDialogs.h"

#include <QString>

class QWidget;

class TQtFormatDialogs : public IFormatDialogs {
public:
    explicit TQtFormatDialogs(QWidget* owner) : owner_(owner) {}

    bool ChooseFont(TRichText::TFont& font) override;
    bool ChooseColour(uint32_t& colour) override;
    // The name the font chooser gives the charset ("Cyrillic" for 204); the number for another one.
    static QString CharsetName(int32_t charset);

private:
    QWidget* owner_;
};
