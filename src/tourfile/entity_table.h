// The named character entities shared by the tour file reader and the page
// compiler. Each entry is a name and the character or characters it stands
// for (Windows-1252). Decoding uses an entry's first character; encoding
// looks a character up among all the characters of the entries.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace roamlet {

struct EntityEntry {
    std::string_view Name;
    std::string_view Characters;
};

// The entries in table order.
std::span<const EntityEntry> EntityEntries();

// The table as one text: each name in square brackets followed by its
// characters ("[curren]¤[brvbar]¦...[quot]\"").
const std::string& EntityTable();

// The entry whose name equals `name` without regard to case, or nullptr.
const EntityEntry* FindEntity(std::string_view name);

// The first entry, in table order, whose characters include `c`, or nullptr.
const EntityEntry* FindEntityForCharacter(char c);

// The character an entity reference stands for: the entry's first
// character, turned to lower case when the name as written begins with a
// lower-case letter ("eacute" gives é, "Eacute" É).
std::optional<char> DecodeEntityName(std::string_view writtenName);

}  // namespace roamlet
