/*
 * Builds JSON text in one string, with commas placed by a single flag. Separate writes a comma
 * when the flag is set; an opening bracket or a key clears it, and a finished value sets it.
 * Numbers and words go through Raw, while strings use Open and Close with a quote as the bracket.
 * Value walks a tree recursively over the same calls. Nesting is not tracked, so the caller must
 * pair each begin with its end.
 */
#include <fmt/core.h>

#include <charconv>
#include <cmath>

#include "platform/core/json.h"
#include "platform/core/text.h"

namespace snug {
namespace {

void AppendEscaped(std::string& out, char c) {
    // The two strings run in parallel: a newline is at index 4 of the first, and index 4 of the
    // second is 'n'.
    constexpr std::string_view kSpecial = "\"\\\b\f\n\r\t";
    constexpr std::string_view kLetters = "\"\\bfnrt";
    if (const size_t at = kSpecial.find(c); at != kSpecial.npos) {
        out += '\\';
        out += kLetters[at];
    } else {
        out += fmt::format("\\u{:04x}", static_cast<int>(c));
    }
}

template <class Real>
void WriteReal(JsonWriter& writer, Real value) {
    char text[40];
    char* end = std::to_chars(text, std::end(text) - 2, std::isfinite(value) ? value : Real()).ptr;
    // 3 becomes "3.0", while 0.5 and 1e+20 stay as they are. The two bytes held back from to_chars
    // make room for this.
    if (std::string_view(text, end).find_first_of(".e") == std::string_view::npos) {
        *end++ = '.';
        *end++ = '0';
    }
    writer.Raw({text, end});
}

}  // namespace

void JsonWriter::Separate() {
    if (_needsComma) {
        _text += ',';
    }
    _needsComma = true;
}

void JsonWriter::Open(char bracket) {
    Separate();
    _text += bracket;
    _needsComma = false;
}

void JsonWriter::Close(char bracket) {
    _text += bracket;
    _needsComma = true;
}

void JsonWriter::Key(std::string_view name) {
    String(name);
    _text += ':';
    // String has just set the flag, which would put a comma between the colon and the value.
    _needsComma = false;
}

void JsonWriter::PlainKey(std::string_view name) {
    Open('"');
    _text += name;
    _text += '"';
    _text += ':';
}

void JsonWriter::Raw(std::string_view text) {
    Separate();
    _text += text;
}

void JsonWriter::Int(int64_t value) {
    char text[24];
    Raw({text, std::to_chars(text, std::end(text), value).ptr});
}

void JsonWriter::Float(float value) {
    WriteReal(*this, value);
}

void JsonWriter::Double(double value) {
    WriteReal(*this, value);
}

void JsonWriter::String(std::string_view value) {
    Open('"');
    size_t copied = 0;
    for (size_t at = 0; at < value.size();) {
        const auto c = static_cast<unsigned char>(value[at]);
        const size_t plain =
            c >= 0x80 ? Utf8CharacterLength(value.substr(at)) : c >= ' ' && c != '"' && c != '\\';
        if (plain > 0) {
            at += plain;
            continue;
        }
        // Plain bytes are copied in runs, and `copied` is where the pending run starts. For a"b,
        // the quote at 1 flushes "a", and "b" follows after the loop.
        _text += value.substr(copied, at - copied);
        if (c >= 0x80) {
            _text += "\uFFFD";
        } else {
            AppendEscaped(_text, value[at]);
        }
        copied = ++at;
    }
    _text += value.substr(copied);
    Close('"');
}

void JsonWriter::Value(const Json& value) {
    if (value.IsObject()) {
        BeginObject();
        for (const auto& [name, member] : value.AsObject()) {
            Key(name);
            Value(member);
        }
        EndObject();
    } else if (value.IsArray()) {
        BeginArray();
        for (const Json& item : value.AsArray()) {
            Value(item);
        }
        EndArray();
    } else if (value.IsString()) {
        String(value.AsString());
    } else if (value.IsInt()) {
        // Must come before IsNumber, which is true for integers too: 5 would be written as 5.0.
        Int(value.AsInt64());
    } else if (value.IsNumber()) {
        Double(value.AsDouble());
    } else if (value.IsBool()) {
        Bool(value.AsBool());
    } else {
        Null();
    }
}

}  // namespace snug
