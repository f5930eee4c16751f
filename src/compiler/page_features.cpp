// Banners, counters and extra features at their positions, and the
// keywords a page's meta tag may carry.
#include <vector>

#include "compiler/html_writer.h"
#include "compiler/page_frame.h"
#include "compiler/site_rules.h"
#include "model/items.h"
#include "model/values.h"

namespace roamlet {

std::string FeaturesAt(Compiler& c, int position, const std::string& pageName) {
    const std::string stage = c.StageCode;
    c.StageCode = "EF";
    const int distribution = c.CdVersion() ? 2 : 1;
    std::string out;
    for (int i = 0; i < 5; ++i) {
        const ExtraFeature& f = c.settings().Features[static_cast<size_t>(i)];
        if (f.FeatureCode.empty() || f.FeaturePosition != position || !(f.FeatureDistribution & distribution)) continue;
        const bool shown = i == 1 ? pageName == "Home Page"
                                  : f.FeatureAllPages || PageListContains(f.FeaturePages, pageName);
        if (!shown) continue;
        std::string code = f.FeatureCode;
        if (code.compare(0, 2, "\r\n") != 0) code.insert(0, "\r\n");
        if (code.compare(code.size() - 2, 2, "\r\n") != 0) code += "\r\n";
        const std::string description = DescribeItemKey(c.tour(), ItemKey('X', 0, i), DescSpecific);
        std::string framed = " <!-- " + Capitalise(description) + " -->" + code + " <!-- End of " +
                             ToLower(description) + " -->";
        if (position == FeatureHead) {
            out += c.WidelySpaced() ? "\r\n\r\n" : "\r\n";
            out += framed;
        } else {
            out += ParagraphBlock(c, "\r\n" + framed + "\r\n", 0);
        }
    }
    c.StageCode = stage;
    return out;
}

std::string SelectKeywords(std::string_view candidates, std::string_view text) {
    std::string lowerText;
    lowerText.reserve(text.size());
    AppendNameCase(lowerText, text, 2);
    std::vector<std::string> keptLower;
    std::string result;
    size_t from = 0;
    while (from <= candidates.size()) {
        size_t end = candidates.find(',', from);
        if (end == std::string_view::npos) end = candidates.size();
        const std::string keyword = Trim(candidates.substr(from, end - from));
        from = end + 1;
        if (keyword.size() <= 1) continue;
        const std::string lower = ToLower(keyword);
        bool seen = false;
        for (const auto& k : keptLower) seen = seen || k == lower;
        if (seen || lowerText.find(lower) == std::string::npos) continue;
        keptLower.push_back(lower);
        if (!result.empty()) result += ',';
        result += keyword;
    }
    return result;
}

}  // namespace roamlet
