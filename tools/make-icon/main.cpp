// make-icon ART ICO
//
// Turns the icon art (IconArt.h) into a Windows .ico file. Exit status 0 when written, 1 when the
// art is wrong or a file cannot be read or written (the reason on stderr).

#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "IconArt.h"

int main(int argc, char **argv) {
    if (argc != 3) {
        std::cerr << "usage: make-icon ART ICO\n";
        return 1;
    }
    std::ifstream in(argv[1], std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (!in && !in.eof()) {
        std::cerr << "make-icon: cannot read " << argv[1] << '\n';
        return 1;
    }
    const icon::ParsedArt parsed = icon::ParseArt(text);
    if (!parsed.ok) {
        std::cerr << "make-icon: " << argv[1] << ": " << parsed.error << '\n';
        return 1;
    }
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out << icon::EncodeIco(parsed.art);
    out.close();
    if (!out) {
        std::cerr << "make-icon: cannot write " << argv[2] << '\n';
        return 1;
    }
    return 0;
}
