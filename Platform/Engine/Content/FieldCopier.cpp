/*
 * Copies a component's reflected fields in two passes over its Reflect declaration. A recorder
 * visits the original and writes its values into a flat list of entries, where a list or record is
 * followed directly by its contents. A player then visits the copy and fills each field from the
 * entry of the same name and kind. References go through the caller's map in the second pass, so
 * they can land on counterparts in the copy. The entries belong to the copier and are overwritten
 * by its next copy.
 */
#include "Engine/Content/FieldCopier.h"

#include <algorithm>

#include "Engine/Objects/Component.h"
#include "Engine/Objects/ComponentType.h"
#include "Engine/Runtime/Debug.h"

namespace engine {

namespace {

using Entry = FieldCopier::Entry;
using Kind = Entry::Kind;

// Takes down the fields of the original in the order they are visited.
class Recorder final : public Reflector {
public:
    Recorder(std::vector<Entry>& entries, size_t& used) : entries_(entries), used_(used) {}

    void Field(std::string_view name, bool& value) override { Add(name, Kind::Bool).whole = value; }
    void Field(std::string_view name, int& value) override { Add(name, Kind::Int).whole = value; }
    void Field(std::string_view name, unsigned& value) override { Add(name, Kind::Unsigned).whole = value; }
    void Field(std::string_view name, float& value) override { Add(name, Kind::Float).number = value; }
    void Field(std::string_view name, double& value) override { Add(name, Kind::Double).number = value; }
    void Field(std::string_view name, std::string& value) override { Add(name, Kind::Text).text = value; }
    void Field(std::string_view name, Vector2& value) override {
        AddFloats(name, Kind::Vector2, {value.x, value.y});
    }
    void Field(std::string_view name, Vector3& value) override {
        AddFloats(name, Kind::Vector3, {value.x, value.y, value.z});
    }
    void Field(std::string_view name, Quaternion& value) override {
        AddFloats(name, Kind::Quaternion, {value.x, value.y, value.z, value.w});
    }
    void Field(std::string_view name, Color& value) override {
        AddFloats(name, Kind::Color, {value.r, value.g, value.b, value.a});
    }
    void Field(std::string_view name, MethodArgument& value) override {
        Add(name, Kind::Argument).argument = value;
    }
    using Reflector::Field;

protected:
    // The number alone carries the value, since both sides are live components of one type; the
    // names are not needed.
    void EnumField(std::string_view name, long long& value, std::span<const std::string_view>) override {
        Add(name, Kind::Enum).whole = value;
    }
    void ReferenceField(std::string_view name, ReferenceBinding& binding) override {
        Add(name, Kind::Reference).reference = binding.get();
    }
    void ListField(std::string_view name, ListAccess& list) override {
        // An index rather than a reference: adding the elements can grow the vector and move its
        // entries.
        const size_t at = used_;
        Add(name, Kind::List).whole = static_cast<long long>(list.size());
        for (size_t i = 0; i < list.size(); ++i) list.Element(*this, i);
        // Known only once the elements are in. A list at index 1 with two ints has them at 2 and 3
        // and ends at 4, where the next sibling starts.
        entries_[at].end = used_;
    }
    void RecordField(std::string_view name, const std::function<void(Reflector&)>& reflect) override {
        const size_t at = used_;
        Add(name, Kind::Record);
        reflect(*this);
        entries_[at].end = used_;
    }

private:
    // The next entry, reusing one left from an earlier copy (and the room of its texts).
    Entry& Add(std::string_view name, Kind kind) {
        if (used_ == entries_.size()) entries_.emplace_back();
        // Just the first used_ entries belong to the current copy. A reused entry still holds old
        // values in the members its new kind does not set, so the kind must be checked before a
        // value is read.
        Entry& entry = entries_[used_++];
        entry.name.assign(name);
        entry.kind = kind;
        // Final for a plain field, which ends right after itself; lists and records overwrite it
        // when their contents are recorded.
        entry.end = used_;
        return entry;
    }
    void AddFloats(std::string_view name, Kind kind, std::initializer_list<float> values) {
        Entry& entry = Add(name, kind);
        // The entry has room for four floats. Shorter kinds leave the rest as they were, and the
        // player reads only as many as the kind has.
        std::copy(values.begin(), values.end(), entry.floats);
    }

    std::vector<Entry>& entries_;
    size_t& used_;
};

// Hands the recorded fields to the copy as its declaration visits them.
class Player final : public Reflector {
public:
    // Keeps references to the entries, the map and the copy, so all three must outlive the player.
    // The entries must not grow meanwhile, because Take returns pointers into them.
    Player(const std::vector<Entry>& entries, size_t used, const FieldCopier::MapReference& map,
           const Component& copy)
        : entries_(entries), map_(map), copy_(copy), level_{0, used, 0} {}

    void Field(std::string_view name, bool& value) override {
        if (const Entry* entry = Take(name, Kind::Bool)) value = entry->whole != 0;
    }
    void Field(std::string_view name, int& value) override {
        if (const Entry* entry = Take(name, Kind::Int)) value = static_cast<int>(entry->whole);
    }
    void Field(std::string_view name, unsigned& value) override {
        if (const Entry* entry = Take(name, Kind::Unsigned)) value = static_cast<unsigned>(entry->whole);
    }
    void Field(std::string_view name, float& value) override {
        if (const Entry* entry = Take(name, Kind::Float)) value = static_cast<float>(entry->number);
    }
    void Field(std::string_view name, double& value) override {
        if (const Entry* entry = Take(name, Kind::Double)) value = entry->number;
    }
    void Field(std::string_view name, std::string& value) override {
        if (const Entry* entry = Take(name, Kind::Text)) value = entry->text;
    }
    void Field(std::string_view name, Vector2& value) override {
        if (const Entry* entry = Take(name, Kind::Vector2))
            value = Vector2(entry->floats[0], entry->floats[1]);
    }
    void Field(std::string_view name, Vector3& value) override {
        if (const Entry* entry = Take(name, Kind::Vector3)) {
            value = Vector3(entry->floats[0], entry->floats[1], entry->floats[2]);
        }
    }
    void Field(std::string_view name, Quaternion& value) override {
        if (const Entry* entry = Take(name, Kind::Quaternion)) {
            value = Quaternion(entry->floats[0], entry->floats[1], entry->floats[2], entry->floats[3]);
        }
    }
    void Field(std::string_view name, Color& value) override {
        if (const Entry* entry = Take(name, Kind::Color)) {
            value = Color(entry->floats[0], entry->floats[1], entry->floats[2], entry->floats[3]);
        }
    }
    void Field(std::string_view name, MethodArgument& value) override {
        if (const Entry* entry = Take(name, Kind::Argument)) value = entry->argument;
    }
    using Reflector::Field;

protected:
    void EnumField(std::string_view name, long long& value, std::span<const std::string_view>) override {
        if (const Entry* entry = Take(name, Kind::Enum)) value = entry->whole;
    }
    void ReferenceField(std::string_view name, ReferenceBinding& binding) override {
        const Entry* entry = Take(name, Kind::Reference);
        // An empty reference stays empty without asking the map. When the binding refuses the
        // mapped object, the error is logged and the remaining fields are still copied.
        if (entry && !binding.set(entry->reference ? map_(entry->reference) : nullptr))
            Report(name, "refers to an object of another type");
    }
    void ListField(std::string_view name, ListAccess& list) override {
        const Entry* entry = Take(name, Kind::List);
        if (!entry) return;
        const auto count = static_cast<size_t>(entry->whole);
        // When the copy's list cannot take this size, none of its elements are visited. Take has
        // already moved past the whole list, so the field after it is still found.
        if (!list.Resize(count)) {
            Report(name, "holds " + std::to_string(count) + " elements where the copy holds " +
                             std::to_string(list.size()));
            return;
        }
        Within(*entry, [&] {
            for (size_t i = 0; i < count; ++i) list.Element(*this, i);
        });
    }
    void RecordField(std::string_view name, const std::function<void(Reflector&)>& reflect) override {
        if (const Entry* entry = Take(name, Kind::Record)) Within(*entry, [&] { reflect(*this); });
    }

private:
    // The entries of one list or record, and the next one expected.
    struct Level {
        // Indexes into the entries. The begin stays put so that a search can start over, and the
        // end is one past the last entry of the level.
        size_t begin;
        size_t end;
        size_t next;
    };

    // The entry of this level named `name`: mostly the next one, since both sides visit the same
    // declaration; none when the original gave no such field.
    const Entry* Take(std::string_view name, Kind kind) {
        size_t at = level_.next;
        if (at >= level_.end || entries_[at].name != name) {
            // Out of turn, the search restarts at the beginning of the level. It hops from sibling
            // to sibling by their ends, so a field of the same name inside a nested list or record
            // cannot match.
            for (at = level_.begin; at < level_.end && entries_[at].name != name; at = entries_[at].end) {
            }
        }
        // A missing field leaves the expected position alone, so the fields after it still match
        // at the first try.
        if (at >= level_.end) return nullptr;
        // Moves on before the kind is checked, so a mismatch costs this one field and not the
        // order of the rest.
        level_.next = entries_[at].end;
        if (entries_[at].kind != kind) {
            Report(name, "is of another kind in the original");
            return nullptr;
        }
        return &entries_[at];
    }

    void Within(const Entry& entry, const std::function<void()>& visit) {
        // The contents begin right after the entry itself: for a list at index 1 that ends at 4,
        // the level runs from 2 up to 4.
        const auto first = static_cast<size_t>(&entry - entries_.data()) + 1;
        // Take has already set next past this entry, so restoring the saved level resumes at the
        // following sibling. Nested lists and records each save their own outer level on the call
        // stack.
        const Level outer = level_;
        level_ = {first, entry.end, first};
        visit();
        level_ = outer;
    }

    void Report(std::string_view name, const std::string& problem) const {
        Debug::LogError("copy of " + copy_.gameObject().name() + ": " + copy_.type().name + " field \"" +
                            std::string(name) + "\" " + problem,
                        &copy_);
    }

    const std::vector<Entry>& entries_;
    const FieldCopier::MapReference& map_;
    const Component& copy_;
    Level level_;
};

}  // namespace

void FieldCopier::Copy(Component& original, Component& copy, const MapReference& map) {
    // Rewinds without clearing the vector, so the entries and their string buffers are used again.
    used_ = 0;
    Recorder recorder(entries_, used_);
    original.Reflect(recorder);
    // Built only after the recording is complete, because it takes the count by value as the end
    // of its outermost level.
    Player player(entries_, used_, map, copy);
    copy.Reflect(player);
}

}  // namespace engine
