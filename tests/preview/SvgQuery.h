#pragma once
// Reads back the SVG documents the preview writes, for tests: every element with its attributes,
// its text and the drawing layer ("host" or "answer") it lies in.

#include <map>
#include <string>
#include <string_view>
#include <vector>

struct SvgElement {
    std::string name;
    std::map<std::string, std::string> attrs; // values unescaped
    std::string text;                         // character content, unescaped
    std::string layer; // id of the enclosing layer group ("host", "answer", "indicated"), if any
    std::string groupClass; // class of the nearest enclosing group, if any

    std::string Attr(const std::string &key) const;
    double Number(const std::string &key) const; // NaN when absent or not a number
};

struct SvgDocument {
    bool wellFormed = false;
    std::string error;
    std::vector<SvgElement> elements; // in document order
};

SvgDocument ParseSvg(std::string_view svg);

// Elements of the layer ("host" or "answer") whose class is `cls`.
std::vector<SvgElement> Select(const SvgDocument &doc, std::string_view layer,
                               std::string_view cls);

// Elements of the layer inside a group whose class is `groupClass`.
std::vector<SvgElement> InGroup(const SvgDocument &doc, std::string_view layer,
                                std::string_view groupClass);

// Every number in a text such as a path's data, a point list or a transform.
std::vector<double> Numbers(std::string_view text);
