/*
 * Builds the img tag for a picture. When both a source and a base name are given, the picture is
 * copied through CopyAsset, and its returned name and size are used. Otherwise the source itself
 * becomes Src and no size is written. A known size is scaled down to fit MaxWidth and then
 * MaxHeight, keeping its ratio. The tag is then wrapped by LinkTo in the picture's link, if it has
 * one.
 */
#include <algorithm>

#include "app/queries/references.h"
#include "compiler/html_writer.h"
#include "compiler/output.h"
#include "model/values.h"

namespace roamlet {

ImageTagResult ImageTag(Compiler& c, const ImageSpec& image) {
    ImageTagResult result;
    int width = 0;
    int height = 0;
    if (!image.Source.empty() && !image.BaseName.empty()) {
        const CopiedAsset asset = CopyAsset(c, image.Source, image.BaseName, true);
        result.Name = asset.Name;
        width = asset.Width;
        height = asset.Height;
    } else {
        result.Name = image.Source;
    }
    // A picture given as an address that would run in the browser is left out.
    if (!ScriptAddressScheme(result.Name).empty()) result.Name.clear();
    std::string attributes = WriteAttribute(c, "Src", result.Name, false);
    if (width > 0 && height > 0) {
        int w = width;
        int h = height;
        if (image.MaxWidth > 0 && image.MaxWidth < w) {
            w = image.MaxWidth;
            // The height comes from the original size and is never below 1. Example: 800x600 with
            // MaxWidth 400 gives 400x300.
            h = std::max(1, RoundHalfEven(static_cast<double>(height) * image.MaxWidth / width));
        }
        // The height limit is checked after the width limit, so both hold. Example: 800x600 with
        // limits 400 and 200 gives 400x300, then 200 high and 800*200/600 = 266.67, rounded to 267
        // wide.
        if (image.MaxHeight > 0 && image.MaxHeight < h) {
            h = image.MaxHeight;
            w = std::max(1, RoundHalfEven(static_cast<double>(image.MaxHeight) * width / height));
        }
        result.Width = w;
        result.Height = h;
        attributes += WriteAttribute(c, "Width", std::to_string(w));
        attributes += WriteAttribute(c, "Height", std::to_string(h));
    }
    if (!image.Alt.empty()) {
        std::string alt = image.Alt;
        // Double quotes in the alternative text become single quotes before WriteAttribute sees
        // them.
        std::replace(alt.begin(), alt.end(), '"', '\'');
        attributes += WriteAttribute(c, "Alt", alt, false);
    } else if (c.PhonePages()) {
        // A picture that its text describes already.
        attributes += ' ';
        AppendNameCase(attributes, "Alt", c.AttributeCase());
        attributes += "=\"\"";
    }
    if ((!image.Link.empty() || !image.MapName.empty()) && !c.PhonePages()) attributes += WriteAttribute(c, "Border", "0");
    if (!image.MapName.empty()) {
        attributes += WriteAttribute(c, "UseMap", "#" + image.MapName, false);
        if (c.PreviewMode) attributes += " onclick=\"alert('The links on this map do not work in the preview page.')\"";
    }
    result.Html = LinkTo(c, WriteTag(c, "Img", attributes, ""), image.Link, image.Target);
    return result;
}

}  // namespace roamlet
