#pragma once

#include <string>
#include <string_view>

namespace varnek {

// Style numbers of the script editor's colouring: 1 "#" and the number after it, 2 "$", 4 "&"
// (with the same run), 9 a comment "(...)" when the comment rule has "(", 3 a line through the
// first WHILE, WEND or EXECUTE it holds; 0 everything else.
// Fills styles[0 .. line.size()). `parenComments`: the comment highlight rule has "(".
void ColorScriptLine(std::string_view line, bool parenComments, unsigned char* styles);
std::string ColorScriptLine(std::string_view line, bool parenComments);

}  // namespace varnek
