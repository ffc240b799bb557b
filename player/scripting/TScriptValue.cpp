/*
 * Builds script values from a type, a number or a text, and converts them to and from TGrVariant:
 * integers and texts carry over, and a variant of any other type becomes an empty value.
 */
#include "player/scripting/TScriptValue.h"

TScriptValue TScriptValue::OfType(TType type) {
    TScriptValue value;
    value.Type = type;
    return value;
}

TScriptValue TScriptValue::OfInt(int32_t number) {
    TScriptValue value;
    value.SetInt(number);
    return value;
}

TScriptValue TScriptValue::OfText(std::u16string_view text) {
    TScriptValue value;
    value.SetText(text);
    return value;
}

void TScriptValue::CopyTo(TGrVariant& variant) const {
    switch (Type) {
    case kInt:
        variant.SetInt(Int);
        break;
    case kText:
        variant.SetString(Text.c_str());
        break;
    default:
        variant.Clear();
        break;
    }
}

TScriptValue TScriptValue::From(const TGrVariant& variant) {
    if (variant.Type == TGrVariant::vtInt) {
        return OfInt(variant.IntValue());
    }
    if (variant.Type == TGrVariant::vtText) {
        // The text stops at its terminator (or the end of what is stored).
        const std::u16string_view stored(variant.Text(), static_cast<size_t>(variant.TextLength()));
        // A stored "ab", a zero, then "cd" (length 5) gives "ab"; with no zero, find yields npos
        // and substr keeps all five characters.
        return OfText(stored.substr(0, stored.find(u'\0')));
    }
    return {};
}
