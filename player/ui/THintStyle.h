#pragma once
// The application's style with the hint pause of the settings: how long the pointer rests on a control
// before its hint shows. Everything else is drawn and measured by the style it stands in for.
#include <QProxyStyle>

class THintStyle : public QProxyStyle {
public:
    // Over a fresh style of that name (the one the application shows).
    explicit THintStyle(const QString& baseStyleName);

    void SetHintPause(int milliseconds) { hintPauseMs_ = milliseconds; }
    int HintPause() const { return hintPauseMs_; }

    int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;

private:
    int hintPauseMs_;
};
