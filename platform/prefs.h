// The persistent key-value store behind the saved game state: 32-bit integers and floats by key.
// Calling context: main thread. Every write is durable when it returns (survives a crash or power loss).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ff {

class Prefs {
public:
    virtual ~Prefs() = default;
    virtual int32_t getInt(std::string_view key, int32_t absent = 0) = 0;
    virtual void setInt(std::string_view key, int32_t value) = 0;
    virtual float getFloat(std::string_view key, float absent = 0.0f) = 0;
    virtual void setFloat(std::string_view key, float value) = 0;
    // Runs `writes` (calls of setInt/setFloat) so that they reach the disk together or not at all: a
    // crash or a failed write inside leaves none of them stored. Calls inside another are part of it.
    virtual void writeTogether(const std::function<void()>& writes) { writes(); }
    // False when writes last for this session only (a store in memory, a save that cannot be written).
    virtual bool keepsWrites() const { return true; }
    // True once this session could not save its progress (the disk refused a write, or no save could be
    // opened at all): everything from then on lasts for this session only. The game says so once.
    virtual bool savingFailed() const { return false; }
    // Every stored key with its value, for --dump-state and tests; floats keep their type.
    struct Entry {
        std::string key;
        bool isFloat = false;
        int32_t i = 0;
        float f = 0;
    };
    virtual std::vector<Entry> entries() = 0;
};

// A store kept only in memory (tests, and the fallback when no file can be opened at all: then
// `afterFailure` makes it answer savingFailed() true).
std::unique_ptr<Prefs> makeMemoryPrefs(bool afterFailure = false);

// The store the game uses. Defaults to an in-memory store until the front end installs the file store.
Prefs& prefs();
void setPrefs(std::unique_ptr<Prefs> store);

}  // namespace ff
