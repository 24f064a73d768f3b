#pragma once
// A group of settings that is no rule box is a value with named fields and one table: each field's
// key and how its value is stored as text, declared once with the member it fills. The
// value's member initialisers are the defaults: a load starts from a default value and changes only
// the fields whose stored text reads, so a missing key or a value that does not read leaves its
// default. Load and save walk the same table, so a key is spelled once and no field can be saved
// under one key and read under another.
//
//   const settings::SettingTable<Pause> kPauseTable{{
//       {"最短秒数", &Pause::least, settings::WholeNumberCoding{0, 60}},
//       {"随机", &Pause::random, settings::FlagCoding{}},
//   }};
//
// Keys are UTF-8; stored texts are program text (cp936), before any coding of the file they go to.

#include <concepts>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace settings {

// How a value of type T is stored as text: Read gives nullopt for a text that does not read as one.
template <typename Coding, typename T>
concept SettingCoding = requires(const Coding& coding, std::string_view text, const T& value) {
    { coding.Read(text) } -> std::convertible_to<std::optional<T>>;
    { coding.Write(value) } -> std::convertible_to<std::string>;
};

// The stored text of a key, nullopt when none is stored (an empty value counts as none).
using StoredText = std::function<std::optional<std::string>(std::string_view keyUtf8)>;
// Key and stored text of every field, in the table's order.
using SavedTexts = std::vector<std::pair<std::string, std::string>>;

template <typename Value>
class SettingField {
public:
    template <typename T, SettingCoding<T> Coding>
    SettingField(std::string_view keyUtf8, T Value::*member, Coding coding)
        : key_(keyUtf8),
          load_([member, coding](Value& value, std::string_view stored) {
              if (std::optional<T> read = coding.Read(stored)) value.*member = std::move(*read);
          }),
          save_([member, coding](const Value& value) { return std::string(coding.Write(value.*member)); }) {}

    std::string_view KeyUtf8() const { return key_; }
    void Load(Value& value, std::string_view stored) const { load_(value, stored); }
    std::string Save(const Value& value) const { return save_(value); }

private:
    std::string_view key_;
    std::function<void(Value&, std::string_view)> load_;
    std::function<std::string(const Value&)> save_;
};

template <typename Value>
struct SettingTable {
    std::vector<SettingField<Value>> fields;
    // What must hold between fields (the longest pause never shorter than the shortest), applied to
    // every value loaded and to what is saved; nothing when the fields stand alone.
    std::function<void(Value&)> tidy{};
};

// The fields the stored texts hold, over what `value` holds already.
template <typename Value>
void LoadFields(const SettingTable<Value>& table, const StoredText& stored, Value& value) {
    for (const SettingField<Value>& field : table.fields)
        if (const std::optional<std::string> text = stored(field.KeyUtf8())) field.Load(value, *text);
    if (table.tidy) table.tidy(value);
}

template <typename Value>
Value LoadFields(const SettingTable<Value>& table, const StoredText& stored) {
    Value value{};
    LoadFields(table, stored, value);
    return value;
}

// Every field's key and text, each field written whether or not it holds its default.
template <typename Value>
SavedTexts SaveFields(const SettingTable<Value>& table, Value value) {
    if (table.tidy) table.tidy(value);
    SavedTexts saved;
    saved.reserve(table.fields.size());
    for (const SettingField<Value>& field : table.fields)
        saved.emplace_back(std::string(field.KeyUtf8()), field.Save(value));
    return saved;
}

}  // namespace settings
