/*
 * A proxy style that answers only the tool tip wake-up delay itself.
 */
#include "player/ui/THintStyle.h"

THintStyle::THintStyle(const QString& baseStyleName)
    : QProxyStyle(baseStyleName), hintPauseMs_(baseStyle()->styleHint(SH_ToolTip_WakeUpDelay)) {}

int THintStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                          QStyleHintReturn* returnData) const {
    if (hint == SH_ToolTip_WakeUpDelay) {
        return hintPauseMs_;
    }
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}
