/*
 * Encodes saved values as marked bytes and decodes them again, the reader mirroring the writer
 * call for call. Writes go through Append and reads through TakeBits, which checks the mark before
 * it uses the number. The reader eats its view from the front, so reads must come in the order of
 * the writes. That view does not own its bytes, which must outlive the reader.
 */
#include "platform/io/save_type.h"

#include <array>
#include <bit>

namespace snug {
namespace {

// A value is its mark, then its number with the lowest byte first; a text's bytes follow its
// length.
constexpr char kBool = 'b';
// These marks are part of what is stored: changing one makes values saved before unreadable.
constexpr char kInt = 'i';
constexpr char kLong = 'l';
constexpr char kFloat = 'f';
constexpr char kDouble = 'd';
constexpr char kText = 's';
constexpr char kDate = 't';
constexpr char kList = '[';
constexpr char kRecord = '{';
constexpr size_t kLengthSize = 4;

}  // namespace

// Gathered first and added at once: a pet's stats are written at each change, many a second.
void SaveWriter::Append(char mark, uint64_t bits, size_t size) {
    // Has room for the mark and eight bytes, of which 1 + size are added. The int32_t 258 becomes
    // 'i', 2, 1, 0, 0.
    std::array<char, 1 + sizeof bits> value{mark};
    for (size_t i = 0; i < size; ++i) {
        value[1 + i] = static_cast<char>(bits >> (8 * i));
    }
    _bytes.append(value.data(), 1 + size);
}

void SaveWriter::Write(bool value) {
    Append(kBool, value, 1);
}

void SaveWriter::Write(int32_t value) {
    // A negative number is widened with its sign, and the low four bytes are stored; the reader's
    // cast back to int32_t restores it.
    Append(kInt, value, sizeof value);
}

void SaveWriter::Write(int64_t value) {
    Append(kLong, value, sizeof value);
}

void SaveWriter::Write(float value) {
    Append(kFloat, std::bit_cast<uint32_t>(value), sizeof value);
}

void SaveWriter::Write(double value) {
    Append(kDouble, std::bit_cast<uint64_t>(value), sizeof value);
}

void SaveWriter::Write(const std::string& value) {
    Append(kText, value.size(), kLengthSize);
    _bytes += value;
}

void SaveWriter::Write(DateTime value) {
    Append(kDate, value.ticks, sizeof value.ticks);
}

void SaveWriter::BeginList(size_t count) {
    Append(kList, count, kLengthSize);
}

void SaveWriter::BeginRecord(std::string_view typeName) {
    // The length has a single byte here, so a type name may be at most 255 bytes long.
    Append(kRecord, typeName.size(), 1);
    _bytes += typeName;
}

std::string_view SaveReader::Take(size_t size) {
    // Checked before the view is cut, since remove_prefix must not go past the end; a damaged
    // length thus ends in a SaveError.
    if (size > _rest.size()) {
        throw SaveError("it ends early");
    }
    const std::string_view taken = _rest.substr(0, size);
    _rest.remove_prefix(size);
    return taken;
}

uint64_t SaveReader::TakeBits(char mark, size_t size) {
    if (Take(1)[0] != mark) {
        throw SaveError("it holds another kind of value");
    }
    uint64_t bits = 0;
    for (size_t i = 0; i < size; ++i) {
        // Goes through unsigned char because a plain char may be negative, and widening that would
        // set all the higher bits.
        bits |= uint64_t{static_cast<unsigned char>(Take(1)[0])} << (8 * i);
    }
    return bits;
}

void SaveReader::Read(bool& value) {
    value = TakeBits(kBool, 1) != 0;
}

void SaveReader::Read(int32_t& value) {
    value = static_cast<int32_t>(TakeBits(kInt, sizeof value));
}

void SaveReader::Read(int64_t& value) {
    value = static_cast<int64_t>(TakeBits(kLong, sizeof value));
}

void SaveReader::Read(float& value) {
    value = std::bit_cast<float>(static_cast<uint32_t>(TakeBits(kFloat, sizeof value)));
}

void SaveReader::Read(double& value) {
    value = std::bit_cast<double>(TakeBits(kDouble, sizeof value));
}

void SaveReader::Read(std::string& value) {
    value = Take(TakeBits(kText, kLengthSize));
}

void SaveReader::Read(DateTime& value) {
    value.ticks = static_cast<int64_t>(TakeBits(kDate, sizeof value.ticks));
}

size_t SaveReader::BeginList() {
    return TakeBits(kList, kLengthSize);
}

void SaveReader::BeginRecord(std::string_view typeName) {
    // The name is the struct's own, so renaming a record makes its earlier saves fail here.
    if (Take(TakeBits(kRecord, 1)) != typeName) {
        throw SaveError("it holds another record than " + std::string(typeName));
    }
}

void SaveReader::ExpectEnd() const {
    // Catches a value that begins like the expected type but goes on after it.
    if (!_rest.empty()) {
        throw SaveError("it holds more than expected");
    }
}

}  // namespace snug
