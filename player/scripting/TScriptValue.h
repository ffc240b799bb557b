#pragma once
// A value of the command script language: nothing, a UTF-16 text or a signed 32-bit integer. The type
// numbers are those of TGrVariant, which the callers of a script hand in and get back.
#include "foundation/TGrVariant.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

class TScriptValue {
public:
    enum TType : uint8_t {
        kEmpty = TGrVariant::vtEmpty,
        kText = TGrVariant::vtText,
        kInt = TGrVariant::vtInt
    };

    TScriptValue() = default;
    TScriptValue(const TScriptValue&) = default;
    TScriptValue(TScriptValue&&) noexcept = default;
    TScriptValue& operator=(TScriptValue&&) noexcept = default;
    // Integers are copied far more often than texts: an empty text is not copied onto an empty one.
    TScriptValue& operator=(const TScriptValue& other) {
        Type = other.Type;
        Int = other.Int;
        if (!other.Text.empty() || !Text.empty()) {
            Text = other.Text;
        }
        return *this;
    }
    // The value a fresh variable of the type holds: 0, the empty text, or nothing.
    static TScriptValue OfType(TType type);
    static TScriptValue OfInt(int32_t number);
    static TScriptValue OfText(std::u16string_view text);

    void SetInt(int32_t number) {
        Type = kInt;
        Int = number;
        Text.clear();
    }
    void SetText(std::u16string_view text) {
        Type = kText;
        Int = 0;
        TakeText(text);
    }
    // Replaces the text with one that may be a part of it.
    void TakeText(std::u16string_view text) {
        const std::less_equal<const char16_t*> notAfter;
        if (notAfter(Text.data(), text.data()) && notAfter(text.data(), Text.data() + Text.size())) {
            Text.assign(text); // a part of the text itself
            return;
        }
        Text.clear();
        Text.append(text.data(), text.size());
    }
    void Clear() {
        Type = kEmpty;
        Int = 0;
        Text.clear();
    }
    // Takes the type, number and text of an operand (which may read this value's own text); defined
    // with the operand.
    inline void Assign(const struct TScriptOperand& operand);

    // The TGrVariant form and back (an empty text variant reads as the empty text).
    void CopyTo(TGrVariant& variant) const;
    static TScriptValue From(const TGrVariant& variant);

    TType Type = kEmpty;
    int32_t Int = 0;
    std::u16string Text;
};
