#pragma once

#include <string_view>

// The built-in colour table, a JSON document: a root object with "RuleType"
// (never read) and "DelphiColor", an array of 162 objects whose one member
// "Color" holds an entry text such as "clSkyBlue=$F0CAA6". Plain ASCII.
extern const std::string_view ColorTableJson;
