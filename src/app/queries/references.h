// The check of a text typed where a file name, web address or e-mail
// address is expected, which also tidies it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/platform/messages.h"

namespace roamlet {

// What a reference field may hold.
enum ReferenceKind : int {
    RefAddressToOpen = 1,   // web or e-mail address
    RefMedia = 2,           // picture or sound: local file or web address
    RefEmail = 3,
    RefWeb = 4,
    RefLinkTarget = 5,      // file of the same site, web or e-mail; sets the link type
    RefPickedFile = 6,      // existing local file
    RefWebPicture = 7,      // web address of a picture with an allowed extension
};

// How CheckReference tells about an invalid reference.
enum ReferenceMode : int { RefSilent = 0, RefWarn = 1, RefWarnAndAsk = 2 };

// Link types of TourLink.
enum LinkTypeValue : int { LinkSameSite = 0, LinkWebSite = 1, LinkEmail = 2 };

struct FileRules {
    std::string_view AllowedExtensions;   // "GIF|JPG"; empty: any extension
    std::string_view FormatWords;         // "GIF or JPEG"
    std::uint64_t SizeLimit = 0;          // bytes; 0: no limit
};

inline constexpr FileRules PictureRules{"GIF|JPG", "GIF or JPEG", 70000};
inline constexpr FileRules SoundRules{"WAV|AU|MID|MIDI", "WAV, AU or MIDI", 140000};
inline constexpr FileRules BannerPictureRules{"GIF|JPEG|JPG", "GIF or JPEG", 0};

// True when the reference is usable; it comes back tidied ("http://" or
// "mailto:" added or removed, a "file:" prefix dropped) and `linkType` set
// to 0 for a file, 1 for a web address and 2 for an e-mail address. A
// relative path is looked up from `baseFolder`. An invalid reference raises
// ReportWrongType into *report.
bool CheckReference(Messenger& ui, std::string& reference, int mode, int kind, int& linkType,
                    const FileRules& rules = {}, std::string_view baseFolder = {}, unsigned* report = nullptr);

// "javascript", "vbscript" or "data" when the address begins with one of
// these schemes, which make a browser run or show what the address itself
// holds; empty otherwise. The address is read as a browser reads a link
// target: without regard to case, skipping spaces and control characters,
// and with character references ("&#58;", "&colon;") decoded.
std::string_view ScriptAddressScheme(std::string_view address);

// The check before an address is handed to the desktop: kind 0 unchecked
// (but never an address that would run in the browser), 1 a web address,
// 2 an e-mail address (returned with "mailto:" in front).
// nullopt when the check failed (the user has been told).
std::optional<std::string> CheckAddressToOpen(Messenger& ui, std::string address, int kind);

}  // namespace roamlet
