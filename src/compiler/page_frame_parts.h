// The pieces of the page frame, each built by itself: the comment, logo or
// title, heading, page menu, small print, preview notice, body attributes
// and sound player.
#pragma once

#include <string>
#include <string_view>

#include "compiler/compiler.h"
#include "compiler/page_frame.h"

namespace roamlet::frame {

std::string PageComment(const Compiler& c);
std::string LogoOrTitle(Compiler& c, const std::string& key);
std::string Heading(Compiler& c, const PageContent& page);
std::string PageMenu(Compiler& c, const std::string& key);
// Whether the page menu has an entry for the page (shown in bold there).
bool InPageMenu(const std::string& key);
std::string SmallPrintNotices(Compiler& c, const PageContent& page);
std::string ProductIcon(Compiler& c);
std::string PreviewNotice(Compiler& c);
std::string BodyAttributes(Compiler& c);
// An audio player for the page's sound, at the top of the body: it starts
// where the browser lets sound start by itself and is a click (or a key)
// away otherwise; it loops when the sound plays continuously (repeats < 1).
std::string SoundPlayer(const Compiler& c, std::string_view source, int repeats);

}  // namespace roamlet::frame
