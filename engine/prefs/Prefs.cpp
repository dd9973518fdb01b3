// The in-memory store and the process-wide store the behaviours read through prefs().
#include <map>

#include "platform/prefs.h"

namespace ff {

namespace {

// Same conversions as the file store: a value read as the other type is converted, not dropped.
class MemoryPrefs : public Prefs {
public:
    explicit MemoryPrefs(bool afterFailure) : afterFailure_(afterFailure) {}
    int32_t getInt(std::string_view key, int32_t absent = 0) override {
        auto it = values_.find(key);
        if (it == values_.end()) return absent;
        return it->second.isFloat ? toInt(it->second.f) : it->second.i;
    }
    // Clears the unused member too, so an entry that changes type carries no stale value into
    // entries().
    void setInt(std::string_view key, int32_t value) override {
        Entry& e = slot(key);
        e.isFloat = false;
        e.i = value;
        e.f = 0;
    }
    float getFloat(std::string_view key, float absent = 0.0f) override {
        auto it = values_.find(key);
        if (it == values_.end()) return absent;
        return it->second.isFloat ? it->second.f : static_cast<float>(it->second.i);
    }
    void setFloat(std::string_view key, float value) override {
        Entry& e = slot(key);
        e.isFloat = true;
        e.i = 0;
        e.f = value;
    }
    bool keepsWrites() const override { return false; }
    // True when openSqlitePrefs fell back to this store because the save could not be opened.
    bool savingFailed() const override { return afterFailure_; }
    std::vector<Entry> entries() override {
        std::vector<Entry> out;
        out.reserve(values_.size());
        for (const auto& [key, e] : values_) out.push_back(e);
        return out;
    }

private:
    // NaN gives 0 and the rest truncates toward zero, so -2.7 becomes -2. As a float 2147483647
    // rounds up to 2147483648, so the first bound catches everything too large for the cast, which
    // would be undefined.
    static int32_t toInt(float f) {
        if (f != f) return 0;
        if (f >= 2147483647.0f) return 2147483647;
        if (f <= -2147483648.0f) return -2147483647 - 1;
        return static_cast<int32_t>(f);
    }
    // Looks up by string_view first, which std::less<> allows, so a std::string is built only for
    // a new key.
    Entry& slot(std::string_view key) {
        auto it = values_.find(key);
        if (it == values_.end()) {
            it = values_.emplace(std::string(key), Entry{}).first;
            it->second.key = it->first;
        }
        return it->second;
    }
    // Sorted by key, like the file store's entries().
    std::map<std::string, Entry, std::less<>> values_;
    bool afterFailure_;
};

// Built on first use, so prefs() works before setPrefs has been called.
std::unique_ptr<Prefs>& current() {
    static std::unique_ptr<Prefs> store = makeMemoryPrefs();
    return store;
}

}  // namespace

std::unique_ptr<Prefs> makeMemoryPrefs(bool afterFailure) { return std::make_unique<MemoryPrefs>(afterFailure); }

Prefs& prefs() { return *current(); }

// Null brings back an empty memory store. The old store is destroyed here, so a reference taken
// from prefs() earlier must not be used afterwards.
void setPrefs(std::unique_ptr<Prefs> store) { current() = store ? std::move(store) : makeMemoryPrefs(); }

}  // namespace ff
