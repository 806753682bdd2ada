#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

// What one call came to: a result, or one of the two errors the colour
// routines are allowed to raise together with its message. The routines and
// the reference readings in Reference.h both end up here, so a fuzz target
// compares them with a single ==.
enum class ErrorKind { None, Convert, StringList };

template <typename T> struct Outcome {
    std::optional<T> value;
    ErrorKind error = ErrorKind::None;
    std::string message;

    static Outcome Of(T v) { return Outcome { std::move(v), ErrorKind::None, {} }; }
    static Outcome Refused(ErrorKind kind, std::string text) { return Outcome { {}, kind, std::move(text) }; }

    bool operator==(const Outcome&) const = default;
};

inline std::string Show(std::int32_t value)
{
    return std::to_string(value);
}

inline std::string Show(const std::string& text)
{
    return "'" + text + "'";
}

template <typename T> std::string Show(const Outcome<T>& outcome)
{
    switch (outcome.error) {
    case ErrorKind::None:
        return outcome.value ? Show(*outcome.value) : std::string("(nothing)");
    case ErrorKind::Convert:
        return "EConvertError '" + outcome.message + "'";
    case ErrorKind::StringList:
        return "EStringListError '" + outcome.message + "'";
    }
    return "?";
}
