#pragma once

#include <string>
#include <string_view>

// Every text form of one table entry, exactly as the window shows each.
struct ColorTextForms {
    std::string code; // $F0CAA6
    std::string web; // #A6CAF0
    std::string rgb; // 166,202,240
    std::string decimal; // 15780518
    std::string name; // clSkyBlue
    std::string entry; // clSkyBlue=$F0CAA6
};

// The forms of an entry given its name and code text; raises EConvertError
// when the code is not one TextToInt accepts.
ColorTextForms ColorTextFormsOf(std::string_view name, std::string_view code);
