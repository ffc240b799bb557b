/*
 * Checks TXml, a forgiving reader that turns text into a tree of elements with attributes and
 * text, along with the entity, number, white-space and file helpers from XmlText. W and A convert
 * between narrow text and UTF-16 with plat::text. Dump flattens a tree into a one-line notation,
 * so each case compares a whole tree with one string, and as it walks it also checks every Parent
 * link. The other tests cover adding to a kept tree, ownership across documents, bounded attribute
 * reads, file loading, deep nesting and random input.
 */
#include "foundation/TXml.h"

#include "foundation/XmlText.h"
#include "foundation/tests/TempDir.h"
#include "platform/text/CodePage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

std::u16string W(std::string_view utf8) {
    return plat::text::AnsiToWide(utf8);
}
std::string A(const char16_t* text) {
    // A null pointer reads as empty text.
    return plat::text::WideToAnsi(text ? text : u"");
}

// One element as name[attr="value" valueless]{text}(children); line breaks in text appear as \n.
void DumpNode(const TXmlNode& node, std::string& out) {
    out += A(node.Name.get());
    // The first attribute opens the bracket and the last closes it, so a single attribute x prints
    // as [x], and an element with no attributes prints no brackets.
    for (const TXmlPara* p = node.Attributes.Head; p; p = p->Next) {
        out += p == node.Attributes.Head ? "[" : " ";
        out += A(p->Name.get());
        // A null Value prints as the bare name; the cases with empty="" expect the bare name, so
        // an empty quoted value is held as null too.
        if (p->Value) {
            out += "=\"" + A(p->Value.get()) + "\"";
        }
        out += p->Next ? "" : "]";
    }
    if (node.Text) {
        std::string text;
        // Only '\n' is escaped, so a '\r' in the text stays a real character in the expected
        // string.
        for (const char c : A(node.Text.get())) {
            text += c == '\n' ? std::string("\\n") : std::string(1, c);
        }
        out += "{" + text + "}";
    }
    for (const TXmlNode* child = node.Children.Head; child; child = child->Next) {
        out += child == node.Children.Head ? "(" : " ";
        // Each child has to point back at the element whose Children list holds it.
        EXPECT_EQ(child->Parent, &node);
        DumpNode(*child, out);
        out += child->Next ? "" : ")";
    }
}

std::string Dump(const TXml& xml) {
    std::string out;
    for (const TXmlNode* node = xml.Head; node; node = node->Next) {
        out += node == xml.Head ? "" : " ";
        EXPECT_EQ(node->Parent, nullptr);
        DumpNode(*node, out);
    }
    return out;
}

std::string Parsed(std::string_view text) {
    TXml xml;
    // Any non-null text parses, however malformed; the cases check which tree comes out.
    EXPECT_TRUE(xml.Parse(W(text).c_str()));
    return Dump(xml);
}

struct TreeCase {
    const char* input;
    const char* tree;
};

TEST(TXmlTest, ElementsTextAndNesting) {
    // Unclosed elements nest until the text ends, and a closing tag ends the innermost open
    // element whatever its name. Tags with no name are passed over. An element's text is the run
    // after its last child, so "lost" gives way to "kept", and white space alone counts as text.
    const TreeCase cases[] = {
        {"<a></a><b></b>", "a b"},
        {"<a x=\"1\" y=\"2\"/><b></b>", "a[x=\"1\" y=\"2\"] b"},
        {"<a><b x=\"1\" /><c></c></a>", "a(b[x=\"1\"] c)"},
        {"<a/><b/>", "a b"},
        {"<a x/><b></b>", "a[x] b"},
        {"<a>\n  <b>t</b>\n</a>", "a{\\n}(b{t})"},
        {"<a>lost<b x=\"1\"/>kept</a>", "a{kept}(b[x=\"1\"])"},
        {"<r><a>one</a>two</r>", "r{two}(a{one})"},
        {"<a></a>", "a"},
        {"<a>x &lt; y &amp;&amp;</a>", "a{x < y &&}"},
        {"<a><b><c>", "a(b(c))"},
        {"<a><b></a><c></c>", "a(b c)"},
        {"<a><b / junk=\"1\"><c></c></a>", "a(b c)"},
        {"<><a></a>< >", "a"},
        {"  <a>\t</a>  ", "a{\t}"},
        {"", ""},
    };
    for (const TreeCase& c : cases) {
        EXPECT_EQ(Parsed(c.input), c.tree) << c.input;
    }
}

TEST(TXmlTest, ForgivingQuirks) {
    // Text before the first element at the top level is dropped, as "hello</a>" shows.
    const TreeCase cases[] = {
        // declarations and processing instructions hold no element and end at "?>"
        {"<?xml version=\"1.0\"?>\n<root><a></a></root>", "root(a)"},
        {"<?xml version=\"1.0\" encoding=\"UTF-16\"?><OSDSCRIPT/><b/>", "OSDSCRIPT b"},
        {"<a><?pi x=\"1>2\"?><b></b></a>", "a(b)"},
        {"<a><?pi ?>t</a>", "a{t}"},
        {"<?><a></a>", "a"},
        // one that never ends with "?>" ends at its first '>'
        {"<?xml version=\"1.0\"><root></root>", "root"},
        {"<a></a><?xml", "a"},
        // declarations and comments end at their first '>'
        {"<!DOCTYPE x><a></a>", "a"},
        {"<a><!-- x > y -->z</a>", "a{ y -->z}"},
        {"<a><!-- x --><b></b></a>", "a(b)"},
        // "\name" closes the current element when name starts its name, ignoring case
        {"<abc><\\AB><d></d>", "abc d"},
        {"<abc><\\x><d></d>", "abc(d)"},
        {"<abc><\\><d></d>", "abc(d)"},
        {"<p><c><\\c x=\"1\">", "p[x=\"1\"](c)"},
        {"<\\a><b></b>", "b"},
        // closing tags are not compared; at the top level they become elements
        {"</x><a></a>", "/x(a)"},
        {"hello</a>", "/a"},
        // unquoted values become attribute names; single quotes do not delimit
        {"<a x=1 y></a>", "a[x 1 y]"},
        {"<a x='1'></a>", "a[x '1']"},
        // a quoted value that runs into '>' or the end is dropped
        {"<a x=\"1>2\">t</a>", "a[x]{2\">t}"},
        {"<a x=\"abc", "a[x]"},
        {"<a x", "a"},
        {"<a x ", "a[x]"},
        // '=' where a name belongs is passed over
        {"<a = x=\"1\" ==y></a>", "a[x=\"1\" y]"},
        {"<a x = \"1\" empty=\"\"></a>", "a[x=\"1\" empty]"},
        {"<a href=\"x/y<z\"></a>", "a[href=\"x/y<z\"]"},
        {"<a<b c>", "a<b[c]"},
        // a '/' ends a name only when '>' follows it
        {"<a/b x/=\"1\"/><c/>", "a/b[x/=\"1\"] c"},
        // an entity before the '>' that cuts a value, or in a text that no closing tag follows
        {"<a x=\"&amp;>2\">t</a>", "a[x]{2\">t}"},
        {"<a>x &amp; <b/>y &lt;</a>", "a{y <}(b)"},
    };
    for (const TreeCase& c : cases) {
        EXPECT_EQ(Parsed(c.input), c.tree) << c.input;
    }
}

TEST(TXmlTest, EntitiesAreDecodedOnceAndOnlyTheBasicFour) {
    // The value is decoded once, so "&amp;lt;" ends as "&lt;"; the numeric reference, unknown
    // names, the extended "&slash;" and an "&amp" with no ';' stay as written.
    EXPECT_EQ(Parsed("<a x=\"&amp;lt;&lt;&#65;&bogus;&slash;&amp\">&quot;&amp;amp;</a>"),
              "a[x=\"&lt;<&#65;&bogus;&slash;&amp\"]{\"&amp;}");

    struct Case {
        std::u16string_view text;
        bool extended;
        std::u16string_view decoded;
    };
    // The extended flag adds five names to the basic four; a lone '&', an empty "&;" and a name
    // with no ';' are copied unchanged, and decoding carries on after them.
    const Case cases[] = {
        {u"&lt;&gt;&amp;&quot;", false, u"<>&\""},
        {u"&amp;lt;", false, u"&lt;"},
        {u"&slash;&bkslash;&col;&ast;&bar;", false, u"&slash;&bkslash;&col;&ast;&bar;"},
        {u"&slash;&bkslash;&col;&ast;&bar;", true, u"/\\:*|"},
        {u"&&lt;&;&lt", true, u"&<&;&lt"},
        {u"plain", true, u"plain"},
        {u"", true, u""},
    };
    for (const Case& c : cases) {
        std::u16string text(c.text);
        // A zero and a tail follow the text, so decoding in place has to stop at that zero; c_str
        // reads only to the first zero, so the shorter decoded text must end in a zero of its own.
        text += std::u16string(u"\0tail", 5);
        EXPECT_TRUE(XmlDecodeEntities(text.data(), c.extended));
        EXPECT_EQ(std::u16string(text.c_str()), c.decoded);
    }
    EXPECT_FALSE(XmlDecodeEntities(nullptr, true));
}

TEST(TXmlTest, Numbers) {
    const std::pair<const char16_t*, std::int32_t> cases[] = {
        {u"42", 42},
        {u"-17ms", -17},
        {u"+8", 8},
        {u"x9", 0},
        {u"", 0},
        {nullptr, 0},
        {u"99999999999", 2147483647},
        {u"-99999999999", -2147483647 - 1},
        {u" 5", 0},
    };
    for (const auto& [text, number] : cases) {
        // XmlNumber reads an optional sign and the digits after it and stops at the first other
        // character. It gives 0 for no digits, a null pointer or a leading blank, and clamps
        // overflow to the 32-bit limits.
        EXPECT_EQ(XmlNumber(text), number);
    }
}

TEST(TXmlTest, WhiteSpace) {
    // Only these five count as white space; the vertical tab and the no-break and ideographic
    // spaces do not.
    for (const char16_t c : {u'\t', u'\n', u'\f', u'\r', u' '}) {
        EXPECT_TRUE(XmlIsSpace(c)) << int(c);
    }
    for (const char16_t c : {u'\v', u'\0', u'a', u'\u00A0', u'\u3000'}) {
        EXPECT_FALSE(XmlIsSpace(c)) << int(c);
    }
}

TEST(TXmlTest, ParseKeepAndParent) {
    TXml xml;
    EXPECT_FALSE(xml.Parse(nullptr));
    ASSERT_TRUE(xml.Parse(u"<a>first</a><b></b>"));
    // A fresh parse leaves Current on the first top-level element.
    EXPECT_EQ(xml.Current, xml.Head);

    TXmlNode* a = xml.Head;
    // With keep set and a as the parent, <c> joins a's children, "second" becomes a's text and
    // "</x>" closes a; b stays where it was.
    ASSERT_TRUE(xml.Parse(u"<c></c>second</x>", true, a));
    EXPECT_EQ(Dump(xml), "a{second}(c) b");
    // Keep without a parent appends after the existing top-level elements, and Current goes back
    // to Head.
    ASSERT_TRUE(xml.Parse(u"<d></d>", true));
    EXPECT_EQ(Dump(xml), "a{second}(c) b d");
    EXPECT_EQ(xml.Current, xml.Head);

    // Without keep, the old tree is replaced.
    ASSERT_TRUE(xml.Parse(u"<e></e>"));
    EXPECT_EQ(Dump(xml), "e");
    EXPECT_EQ(xml.Clear(), 1);
    EXPECT_EQ(xml.Count, 0);
}

// Elements parsed below an element of another document are held by that document: they outlive
// the document that read them, and the elements that climb out of the parent stay with the reader.
TEST(TXmlTest, ElementsLiveWithTheDocumentThatHoldsThem) {
    TXml holder;
    ASSERT_TRUE(holder.Parse(u"<list><first/></list>"));
    auto reader = std::make_unique<TXml>();
    // The reader parses below holder's list: <added> goes into that list, "</list>" climbs out of
    // it, and <outside/> becomes the reader's own top-level element.
    ASSERT_TRUE(reader->Parse(u"<added name=\"kept\">text</added></list><outside/>", true, holder.Head));
    EXPECT_EQ(Dump(*reader), "outside");
    // Destroying the reader must leave <added> in place in the holder.
    reader.reset();
    EXPECT_EQ(Dump(holder), "list(first added[name=\"kept\"]{text})");

    // An element deleted from its list takes its subtree with it; the rest stays readable.
    ASSERT_TRUE(holder.Head->Children.Delete(holder.Head->Children.Head));
    EXPECT_EQ(Dump(holder), "list(added[name=\"kept\"]{text})");
    EXPECT_EQ(holder.Clear(), 1);
    ASSERT_TRUE(holder.Parse(u"<again/>"));
    EXPECT_EQ(Dump(holder), "again");
}

// Runs of every length from 0 to past two of the reader's eight-character steps, ended at every
// place within a step: texts, values, comments, and the zero character that ends a text early.
TEST(TXmlTest, RunsOfEveryLengthEndWhereTheyShould) {
    for (std::size_t length = 0; length <= 20; ++length) {
        for (std::size_t offset = 0; offset < 8; ++offset) {
            const std::u16string lead(offset, u' ');
            const std::u16string run(length, u'x');
            const std::string r(length, 'x');
            SCOPED_TRACE(testing::Message() << "length " << length << ", offset " << offset);
            TXml xml;
            ASSERT_TRUE(xml.Parse(lead + u"<e v=\"" + run + u"\"><!--" + run + u"-->" + run + u"&amp;" + run +
                                  u"</e>"));
            // An empty value prints as [v], like any empty quoted value.
            EXPECT_EQ(Dump(xml), "e" + (length ? "[v=\"" + r + "\"]" : "[v]") + "{" + r + "&" + r + "}");
            std::u16string cut = lead + u"<e v=\"" + run + u"\">" + run + u"</e>";
            // The lead takes offset characters and <e v=" takes six more, so the value starts at
            // offset + 6; with offset 3 and length 10 the zero goes at 14, on the sixth x, and the
            // value never closes.
            cut[offset + 6 + length / 2] = 0; // inside the value, or at its quote for the empty one
            ASSERT_TRUE(xml.Parse(cut));
            // The unclosed value is dropped, and only the bare name remains.
            EXPECT_EQ(Dump(xml), "e[v]");
            cut = lead + u"<e>" + run + u"</e>";
            // <e> takes three characters, so offset + 3 + length is the '<' of </e>; with offset 2
            // and length 5 the zero goes at 10.
            cut[offset + 3 + length] = 0; // where the closing tag starts
            ASSERT_TRUE(xml.Parse(cut));
            // A text with no closing tag after it is dropped.
            EXPECT_EQ(Dump(xml), "e");
        }
    }
}

TEST(TXmlTest, FindChild) {
    TXml xml;
    xml.Parse(u"<root><Item n=\"1\"></Item><other></other><ITEM n=\"2\"></ITEM></root>");
    TXmlNode* child = xml.Head;
    // Names match in any case and the first match wins, so child is Item and not ITEM, and
    // Children.Current is left on it.
    EXPECT_EQ(xml.Head->FindChild(u"item", child), 1);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(A(child->Name.get()), "Item");
    EXPECT_EQ(xml.Head->Children.Current, child);

    EXPECT_EQ(xml.Head->FindChildA("OTHER", child), 1);
    EXPECT_EQ(A(child->Name.get()), "other");
    // A miss returns -1 and clears child.
    EXPECT_EQ(xml.Head->FindChild(u"none", child), -1);
    EXPECT_EQ(child, nullptr);
    EXPECT_EQ(xml.Head->FindChild(nullptr, child), -1);
    EXPECT_EQ(xml.Head->FindChildA(nullptr, child), -1);
}

TEST(TXmlTest, GetAttribute) {
    TXml xml;
    xml.Parse(u"<e name=\"Value\" empty=\"\" bare wörd=\"ü€\"></e>");
    TXmlNode& e = *xml.Head;

    struct Case {
        const char16_t* name;
        bool buffer;
        int size;
        int result;
        std::u16string_view copied;
    };
    // Size counts the characters the value may have, and the terminator is written after them, so
    // "Value" fits a size of 5 but not 4. The result is the value's length, -1 for a missing
    // attribute or name, and -2 when the value does not fit; a null buffer just reports the
    // length. Whenever a buffer is given, it reads empty unless the value was copied. Matching
    // ignores case beyond ASCII, as WÖRD shows.
    const Case cases[] = {
        {u"NAME", true, 5, 5, u"Value"}, {u"name", true, 9, 5, u"Value"}, {u"name", true, 4, -2, u""},
        {u"name", false, 0, 5, u""},     {u"empty", true, 9, 0, u""},     {u"bare", true, 9, 0, u""},
        {u"missing", true, 9, -1, u""},  {u"WÖRD", true, 2, 2, u"ü€"},    {nullptr, true, 9, -1, u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(A(c.name));
        std::u16string buffer(10, u'X');
        EXPECT_EQ(e.GetAttribute(c.name, c.buffer ? buffer.data() : nullptr, c.size), c.result);
        if (c.buffer) {
            EXPECT_EQ(std::u16string(buffer.c_str()), c.copied);
        }
    }
    EXPECT_EQ(e.Attributes.Current, e.Attributes.Tail); // left on the attribute found last
}

TEST(TXmlTest, GetAttributeA) {
    TXml xml;
    xml.Parse(u"<e name=\"Value\" empty=\"\" w=\"ü€\"></e>");
    TXmlNode& e = *xml.Head;

    struct Case {
        const char* name;
        bool buffer;
        int size;
        int result;
        std::string_view copied;
    };
    // Here the size counts the whole buffer, terminator included, so "Value" needs 6; the narrow
    // value of w comes back as five bytes, so a size of 5 is too small for it.
    const Case cases[] = {
        {"name", true, 6, 5, "Value"}, {"name", true, 5, -2, ""},
        {"NAME", false, 0, 5, ""},     {"empty", true, 6, 0, ""},
        {"missing", true, 6, -1, ""},  {"W", true, 6, 5, "\xC3\xBC\xE2\x82\xAC"},
        {"w", true, 5, -2, ""},        {"name", true, 0, -2, ""},
        {nullptr, true, 6, -1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name ? c.name : "(none)");
        std::string buffer(10, 'X');
        EXPECT_EQ(e.GetAttributeA(c.name, c.buffer ? buffer.data() : nullptr, c.size), c.result);
        if (c.buffer && c.size > 0) {
            EXPECT_EQ(std::string(buffer.c_str()), c.copied);
        }
    }
}

TEST(TXmlTest, Utf16AndAnsiFilesGiveTheSameTree) {
    const std::u16string doc =
        u"<?xml version=\"1.0\"?>\r\n<list>\r\n  <entry name=\"Köln €\">Grüße</entry>\r\n</list>";
    std::string utf16 = "\xFF\xFE";
    for (const char16_t c : doc) {
        // Each UTF-16 character is stored low byte first, after the two-byte mark.
        utf16 += static_cast<char>(c & 0xFF);
        utf16 += static_cast<char>(c >> 8);
    }
    TempDir dir;
    // The text after </entry> is CR LF, and Dump escapes only the LF.
    const std::string expected = "list{\r\\n}(entry[name=\"Köln €\"]{Grüße})";

    // The UTF-16 file ends with a zero character and junk that must be ignored, and the second
    // file is the same document in the narrow encoding; LoadFromFile replaces the <old> tree.
    for (const std::string& bytes : {utf16 + std::string("\0\0junk", 6), plat::text::WideToAnsi(doc)}) {
        TXml xml;
        xml.Parse(u"<old></old>");
        ASSERT_TRUE(xml.LoadFromFile(W(dir.Write("doc.xml", bytes)).c_str()));
        EXPECT_EQ(Dump(xml), expected);
        TXml viaA;
        ASSERT_TRUE(viaA.LoadFromFileA(dir.Path("doc.xml").c_str()));
        EXPECT_EQ(Dump(viaA), expected);
    }

    TXml xml;
    xml.Parse(u"<old></old>");
    EXPECT_FALSE(xml.LoadFromFile(dir.WPath("missing.xml").c_str()));
    EXPECT_FALSE(xml.LoadFromFileA(nullptr));
    // The failed loads leave the tree as it was.
    EXPECT_EQ(Dump(xml), "old");
}

TEST(TXmlTest, ReadTextFileW) {
    struct Case {
        const char* name;
        std::string bytes;
        std::u16string text;
    };
    // A file that starts with the two-byte mark is read as UTF-16 and ends at its first zero
    // character or before an odd last byte; anything else, a lone first byte of the mark included,
    // is read as narrow text.
    const Case cases[] = {
        {"mark only", "\xFF\xFE", u""},
        {"cut at the first zero character",
         std::string("\xFF\xFE"
                     "A\0B\0\0\0C\0",
                     10),
         u"AB"},
        {"odd trailing byte",
         std::string("\xFF\xFE"
                     "A\0B",
                     5),
         u"A"},
        {"one byte", "\xFF", u"\uFFFD"},
        {"UTF-8 as ANSI",
         "gr\xC3\xBC\xC3\x9F"
         "e",
         u"grüße"},
        {"empty", "", u""},
    };
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::u16string text = u"stale";
        EXPECT_TRUE(ReadTextFileW(W(dir.Write("t", c.bytes)).c_str(), text));
        EXPECT_EQ(text, c.text);
    }
    std::u16string text = u"kept";
    EXPECT_FALSE(ReadTextFileW(dir.WPath("missing").c_str(), text));
    EXPECT_FALSE(ReadTextFileW(nullptr, text));
    // Each failure leaves the output string untouched.
    EXPECT_EQ(text, u"kept");
}

TEST(TXmlTest, ReadFileBytesA) {
    TempDir dir;
    std::string bytes = "kept";
    ASSERT_TRUE(ReadFileBytesA(dir.Write("b", std::string("a\0b", 3)).c_str(), bytes));
    EXPECT_EQ(bytes, std::string("a\0b", 3));
    // A zero follows the bytes that were read, so they can be used as a C string.
    EXPECT_EQ(bytes.c_str()[3], '\0');
    EXPECT_FALSE(ReadFileBytesA(dir.Path("missing").c_str(), bytes));
    EXPECT_FALSE(ReadFileBytesA(nullptr, bytes));
    EXPECT_EQ(bytes, std::string("a\0b", 3));
}

TEST(TXmlTest, DeepNestingParsesAndTearsDownWithoutRecursion) {
    constexpr int kDepth = 200000;
    std::u16string text;
    for (int i = 0; i < kDepth; ++i) {
        text += u"<a x=\"1\">";
    }
    TXml xml;
    ASSERT_TRUE(xml.Parse(text.c_str()));
    int depth = 0;
    // The walk follows first children down, so depth counts the chain of unclosed <a> elements.
    for (const TXmlNode* node = xml.Head; node; node = node->Children.Head) {
        ++depth;
    }
    EXPECT_EQ(depth, kDepth);
    EXPECT_EQ(xml.Clear(), 1);
}

// Every parent link matches the list that holds the element and every list's count its length.
void CheckStructure(const TPointer<TXmlNode>& list, const TXmlNode* parent) {
    // An explicit stack of lists stands in for recursion, so the depth of a tree does not limit
    // the check.
    std::vector<std::pair<const TPointer<TXmlNode>*, const TXmlNode*>> pending{{&list, parent}};
    while (!pending.empty()) {
        const auto [nodes, owner] = pending.back();
        pending.pop_back();
        int count = 0;
        for (const TXmlNode* node = nodes->Head; node; node = node->Next, ++count) {
            ASSERT_EQ(node->Parent, owner);
            ASSERT_NE(node->Name, nullptr);
            int attributes = 0;
            for (const TXmlPara* p = node->Attributes.Head; p; p = p->Next) {
                ASSERT_NE(p->Name, nullptr);
                ++attributes;
            }
            ASSERT_EQ(attributes, node->Attributes.Count);
            pending.push_back({&node->Children, node});
        }
        ASSERT_EQ(count, nodes->Count);
    }
}

TEST(TXmlTest, HostileInputNeverBreaksTheTree) {
    const std::u16string alphabet = u"<>/\\=\"! \n&;a?-üaaaaaaaaaa";
    uint32_t seed = 12345;
    auto next = [&seed] {
        // A linear congruential step with a fixed seed, so every run tests the same 2000 texts;
        // the top 24 bits of the state are used.
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    for (int round = 0; round < 2000; ++round) {
        // Texts run from 0 to 159 characters, and 'a' fills eleven of the alphabet's 25 places, so
        // runs of letters are common.
        std::u16string text(next() % 160, u' ');
        for (char16_t& c : text) {
            c = alphabet[next() % alphabet.size()];
        }
        TXml xml;
        ASSERT_TRUE(xml.Parse(text.c_str()));
        // xml passes as the list of its top-level elements, whose parent is null.
        CheckStructure(xml, nullptr);
        TXml sized;
        // Parsing the sized string must give the same tree as parsing up to the terminator, since
        // the random texts hold no zero.
        ASSERT_TRUE(sized.Parse(text));
        ASSERT_EQ(Dump(sized), Dump(xml));
        if (xml.Head) {
            char16_t buffer[4];
            TXmlNode* child = nullptr;
            // A four-character buffer with a size of 3 leaves room for the terminator; the results
            // of these calls are not checked.
            xml.Head->GetAttribute(u"a", buffer, 3);
            xml.Head->FindChild(u"a", child);
        }
    }
}

} // namespace
