# Turns a file into a C++ source that defines render::Font's embedded data:
#   cmake -DINPUT=font.ttf -DOUTPUT=Font.cpp -P Embed.cmake
file(READ "${INPUT}" hex HEX)
string(LENGTH "${hex}" length)
math(EXPR size "${length} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "((0x..,){32})" "\\1\n" bytes "${bytes}")
get_filename_component(name "${INPUT}" NAME)
file(WRITE "${OUTPUT}.tmp"
"// Made at build time from ${name}; do not edit.
#include \"render/Font.h\"

namespace {
const std::uint8_t Data[] = {
${bytes}
};
}  // namespace

namespace render {
const std::uint8_t* Font::EmbeddedData() { return Data; }
std::size_t Font::EmbeddedSize() { return ${size}; }
}  // namespace render
")
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
