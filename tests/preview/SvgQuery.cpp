// Reads back the SVG documents the preview writes, for tests.

#include "SvgQuery.h"

#include <cmath>
#include <cstdlib>
#include <regex>

namespace {

// Parses the SVG that the preview writes into a flat list of elements, strictly enough that a
// malformed document fails a test. ParseSvg runs a Parser, whose methods share one position in the
// text and a stack of open elements; each element is stored when its tag opens, with its layer and
// group class taken from the groups around it. Select and InGroup then filter that list, and
// Numbers pulls the coordinates out of attribute text.
std::string Unescape(std::string_view s) {
    static const std::pair<std::string_view, char> kEntities[] = {
        {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
    std::string out;
    // One pass from left to right, where replaced text is not looked at again: "&amp;lt;" becomes
    // "&lt;" and not "<". An "&" that starts none of the five entities is copied as it is.
    for (std::size_t i = 0; i < s.size();) {
        bool replaced = false;
        for (auto [entity, c] : kEntities)
            if (s.substr(i, entity.size()) == entity) {
                out += c;
                i += entity.size();
                replaced = true;
                break;
            }
        if (!replaced)
            out += s[i++];
    }
    return out;
}

struct Parser {
    // A view on the caller's text, which has to outlive the parse; what goes into `doc` is copied.
    std::string_view s;
    std::size_t i = 0;
    SvgDocument doc;
    // Indices and not pointers, because the element vector moves its contents when it grows.
    std::vector<std::size_t> open; // indices of the elements still open

    // Returns false so that a caller can report and leave in one statement; the number is the byte
    // offset reached.
    bool Fail(const std::string &why) {
        doc.error = why + " at " + std::to_string(i);
        return false;
    }

    // Leaves the position alone when `start` is not there, so that Run can try one kind after the
    // other.
    bool Skip(std::string_view start, std::string_view end) {
        if (s.substr(i, start.size()) != start)
            return false;
        std::size_t stop = s.find(end, i);
        i = stop == std::string_view::npos ? s.size() : stop + end.size();
        return true;
    }

    bool Close() {
        std::size_t stop = s.find('>', i);
        if (stop == std::string_view::npos || open.empty())
            return Fail("stray closing tag");
        // The name lies between "</" and ">". It has to match the innermost open element exactly,
        // which enforces proper nesting.
        std::string name(s.substr(i + 2, stop - i - 2));
        if (doc.elements[open.back()].name != name)
            return Fail("closing " + name + " does not match");
        open.pop_back();
        i = stop + 1;
        return true;
    }

    // Starts right behind the tag's name and ends behind ">" or "/>". Values have to stand in
    // double quotes; single quotes or a bare name are a bad attribute.
    bool Attributes(SvgElement &e, bool &selfClosing) {
        static const std::regex kAttr(R"(^\s*([A-Za-z_:][-\w:.]*)\s*=\s*"([^"]*)\")");
        while (i < s.size()) {
            std::size_t k = s.find_first_not_of(" \t\r\n", i);
            if (k == std::string_view::npos)
                break;
            i = k;
            if (s.substr(i, 2) == "/>") {
                selfClosing = true;
                i += 2;
                return true;
            }
            if (s[i] == '>') {
                ++i;
                return true;
            }
            std::cmatch m;
            // The range begins at the current position, so "^" ties the match to it; without the
            // anchor the search would jump over faulty text to the next good attribute.
            if (!std::regex_search(s.data() + i, s.data() + s.size(), m, kAttr))
                return Fail("bad attribute");
            // emplace does not overwrite, and its false for an existing key is what reveals a
            // repeated attribute, which XML forbids.
            if (!e.attrs.emplace(m[1].str(), Unescape(m[2].str())).second)
                return Fail("repeated attribute " + m[1].str());
            i += m.length(0);
        }
        return Fail("unfinished tag");
    }

    bool OpenTag() {
        SvgElement e;
        std::size_t k = s.find_first_of(" \t\r\n/>", i + 1);
        if (k == std::string_view::npos)
            return Fail("unfinished tag");
        e.name = std::string(s.substr(i + 1, k - i - 1));
        i = k;
        // From the outermost to the innermost, so a later assignment wins and the nearest group
        // with a class counts. The group "drawing" wraps the layers and is none itself. The
        // references stay valid because nothing is added to the elements until the loop is over.
        for (std::size_t idx : open) {
            const SvgElement &parent = doc.elements[idx];
            if (parent.name != "g")
                continue;
            if (parent.attrs.count("id") && parent.Attr("id") != "drawing")
                e.layer = parent.Attr("id");
            if (parent.attrs.count("class"))
                e.groupClass = parent.Attr("class");
        }
        bool selfClosing = false;
        if (!Attributes(e, selfClosing))
            return false;
        // Stored only once its attributes are complete, and before any child, which gives document
        // order. A self-closing element never becomes open, so it gets no text or children.
        doc.elements.push_back(std::move(e));
        if (!selfClosing)
            open.push_back(doc.elements.size() - 1);
        return true;
    }

    bool Run() {
        while (i < s.size()) {
            std::size_t lt = s.find('<', i);
            // Text goes to the innermost open element: in <a>x<b>y</b>z</a>, a holds "xz" and b
            // holds "y". Outside the root only white space may stand.
            std::string_view text = s.substr(i, lt == std::string_view::npos ? s.npos : lt - i);
            if (!open.empty())
                doc.elements[open.back()].text += Unescape(text);
            else if (text.find_first_not_of(" \t\r\n") != std::string_view::npos)
                return Fail("text outside the root");
            if (lt == std::string_view::npos)
                break;
            i = lt;
            // Tried before the tags, since OpenTag would take a declaration or a comment for an
            // element.
            if (Skip("<?", "?>") || Skip("<!--", "-->"))
                continue;
            if (!(s.substr(i, 2) == "</" ? Close() : OpenTag()))
                return false;
        }
        if (!open.empty())
            return Fail("unclosed element");
        return true;
    }
};

} // namespace

// An absent attribute and an empty one look the same here; attrs.count tells them apart.
std::string SvgElement::Attr(const std::string &key) const {
    auto it = attrs.find(key);
    return it == attrs.end() ? std::string() : it->second;
}

// Exactly one number has to be found, so a list gives NaN as well. NaN equals nothing, so a test
// comparing it fails.
double SvgElement::Number(const std::string &key) const {
    std::vector<double> n = Numbers(Attr(key));
    return n.size() == 1 ? n[0] : std::nan("");
}

// After a failure the document still holds the elements read up to that point, together with the
// error.
SvgDocument ParseSvg(std::string_view svg) {
    Parser p;
    p.s = svg;
    p.doc.wellFormed = p.Run();
    return p.doc;
}

// The class is compared as a whole, so "marker" does not find "marker m6".
std::vector<SvgElement> Select(const SvgDocument &doc, std::string_view layer,
                               std::string_view cls) {
    std::vector<SvgElement> found;
    for (const SvgElement &e : doc.elements)
        if (e.layer == layer && e.Attr("class") == cls)
            found.push_back(e);
    return found;
}

// Looks at the nearest group with a class only, and does not return the group itself.
std::vector<SvgElement> InGroup(const SvgDocument &doc, std::string_view layer,
                                std::string_view groupClass) {
    std::vector<SvgElement> found;
    for (const SvgElement &e : doc.elements)
        if (e.layer == layer && e.groupClass == groupClass)
            found.push_back(e);
    return found;
}

// Letters and punctuation just separate: "10,-5" gives 10 and -5, and "1e-5" stays one number. A
// digit inside a word counts too.
std::vector<double> Numbers(std::string_view text) {
    static const std::regex kNumber(R"([-+]?(\d+\.?\d*|\.\d+)([eE][-+]?\d+)?)");
    std::vector<double> out;
    // The iterator refers to the string while it runs, so the copy has to live as long as the
    // loop.
    std::string s(text);
    // strtod turns a number too large for a double into infinity, which a check with isfinite then
    // catches.
    for (std::sregex_iterator it(s.begin(), s.end(), kNumber), end; it != end; ++it)
        out.push_back(std::strtod(it->str().c_str(), nullptr));
    return out;
}
