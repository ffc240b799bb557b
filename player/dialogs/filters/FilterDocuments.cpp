/*
 * Turns parsed XML trees into TFilterFields name/text lists. ReadEnumeration walks a FILTERENUM
 * document's categories and their filters, ReadInfo takes the root's children, and ReadFavorite
 * takes the root's attributes from a file. TFilterFields keeps fields in document order,
 * duplicates included, and every lookup compares names through SameName.
 */
#include "player/dialogs/filters/FilterDocuments.h"

#include "foundation/TXml.h"

#include <QString>

namespace {

std::u16string TextOf(const XmlChars& chars) {
    // A null name or text becomes an empty string.
    return chars ? std::u16string(chars.get()) : std::u16string();
}

TFilterFields ChildrenOf(const TXmlNode& node) {
    TFilterFields fields;
    for (const TXmlNode* child = node.Children.Head; child != nullptr; child = child->Next) {
        fields.Set(TextOf(child->Name), TextOf(child->Text));
    }
    return fields;
}

TFilterFields AttributesOf(const TXmlNode& node) {
    TFilterFields fields;
    for (const TXmlPara* attribute = node.Attributes.Head; attribute != nullptr; attribute = attribute->Next) {
        fields.Set(TextOf(attribute->Name), TextOf(attribute->Value));
    }
    return fields;
}

} // namespace

void TFilterFields::Set(const std::u16string& name, const std::u16string& text) {
    // Appends without looking for an existing name, so duplicates stay and Find only ever returns
    // the first of them.
    fields_.emplace_back(name, text);
}

std::optional<std::u16string> TFilterFields::Find(const std::u16string& name) const {
    for (const auto& [key, text] : fields_) {
        if (FilterDocuments::SameName(key, name)) {
            return text;
        }
    }
    return std::nullopt;
}

void TFilterFields::Update(const TFilterFields& fresh) {
    // Only fields already present change. A field that exists only in fresh is not added, and
    // duplicates here all take fresh's first value of that name.
    for (auto& [key, text] : fields_) {
        if (auto value = fresh.Find(key)) {
            text = *value;
        }
    }
}

bool FilterDocuments::SameName(const std::u16string& a, const std::u16string& b) {
    return QString::fromStdU16String(a).compare(QString::fromStdU16String(b), Qt::CaseInsensitive) == 0;
}

std::vector<TFilterCategoryEntry> FilterDocuments::ReadEnumeration(const std::u16string& text) {
    std::vector<TFilterCategoryEntry> categories;
    TXml document;
    document.Parse(text);
    const TXmlNode* root = document.Head;
    if (root == nullptr || !SameName(TextOf(root->Name), u"FILTERENUM")) {
        return categories;
    }
    for (const TXmlNode* category = root->Children.Head; category != nullptr; category = category->Next) {
        const auto name = AttributesOf(*category).Find(u"FriendlyName");
        // Categories without a FriendlyName attribute are skipped. A category with no usable
        // filter elements still appears, with an empty list.
        if (!name) {
            continue;
        }
        TFilterCategoryEntry entry{*name, {}};
        for (const TXmlNode* filter = category->Children.Head; filter != nullptr; filter = filter->Next) {
            // Elements without children are left out. A kept element has at least one field, so
            // front() gives the text of its first child as the entry's name.
            if (filter->Children.Head != nullptr) {
                TFilterFields fields = ChildrenOf(*filter);
                entry.filters.push_back({fields.All().front().second, std::move(fields)});
            }
        }
        categories.push_back(std::move(entry));
    }
    return categories;
}

std::optional<TFilterFields> FilterDocuments::ReadInfo(const std::u16string& text) {
    TXml document;
    document.Parse(text);
    // Unlike ReadEnumeration, this does not check the root's name.
    if (document.Head == nullptr) {
        return std::nullopt;
    }
    return ChildrenOf(*document.Head);
}

std::optional<TFilterFields> FilterDocuments::ReadFavorite(const std::string& path) {
    TXml document;
    if (!document.LoadFromFileA(path.c_str()) || document.Head == nullptr) {
        return std::nullopt;
    }
    return AttributesOf(*document.Head);
}
