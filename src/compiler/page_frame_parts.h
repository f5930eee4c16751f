// The pieces of the page frame, each built by itself: the comment, logo or
// title, heading, page menu, small print, preview notice and body
// attributes.
#pragma once

#include <string>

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

}  // namespace roamlet::frame
