#pragma once
// The core's filter texts as the explorer keeps them: the enumeration of every filter by category,
// the details of one filter and a favourite filter file. Element and attribute names are matched
// without regard to case.
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The child elements (or the attributes, for a favourite) of one filter, in document order.
class TFilterFields {
public:
    void Set(const std::u16string& name, const std::u16string& text);
    // The first field of that name; none when absent.
    std::optional<std::u16string> Find(const std::u16string& name) const;
    // The field's text, empty when absent.
    std::u16string Text(const std::u16string& name) const { return Find(name).value_or(u""); }
    // Replaces the texts of the fields this one shares with `fresh`.
    void Update(const TFilterFields& fresh);
    const std::vector<std::pair<std::u16string, std::u16string>>& All() const { return fields_; }

private:
    std::vector<std::pair<std::u16string, std::u16string>> fields_;
};

struct TFilterEntry {
    std::u16string name; // the text of the first child element
    TFilterFields fields;
};

struct TFilterCategoryEntry {
    std::u16string name; // the FriendlyName attribute
    std::vector<TFilterEntry> filters;
};

class FilterDocuments {
public:
    // Every category of a FILTERENUM document with the elements in it that have children; empty for
    // another root.
    static std::vector<TFilterCategoryEntry> ReadEnumeration(const std::u16string& text);
    // The children of the details document's root; none when the text has no root element.
    static std::optional<TFilterFields> ReadInfo(const std::u16string& text);
    // The attributes of a favourite file's root; none when the file cannot be read or has no root.
    static std::optional<TFilterFields> ReadFavorite(const std::string& path);

    static bool SameName(const std::u16string& a, const std::u16string& b);
};
