// Banners, counters and extra features at their positions, and the
// keywords a page's meta tag may carry.
#include <algorithm>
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

namespace {

// The lower-case text around the join before part `join`: up to `reach`
// characters on each side, across parts as needed.
std::string AroundJoin(const std::vector<std::string_view>& lower, size_t join, size_t reach) {
    std::string before, after;
    for (size_t i = join; i-- > 0 && before.size() < reach;) {
        const std::string_view part = lower[i];
        const size_t take = std::min(reach - before.size(), part.size());
        before.insert(0, part.substr(part.size() - take));
    }
    for (size_t i = join; i < lower.size() && after.size() < reach; ++i)
        after += lower[i].substr(0, std::min(reach - after.size(), lower[i].size()));
    return before + after;
}

}  // namespace

std::string SelectKeywords(std::string_view candidates, const std::vector<KeywordText>& text) {
    // Every part in lower case, once; a shared part keeps its own.
    std::vector<std::string> ownLower(text.size());
    std::vector<std::string_view> lower(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (SharedPageText* shared = text[i].Shared) {
            if (shared->Lower.empty() && !shared->Text.empty()) AppendNameCase(shared->Lower, shared->Text, 2);
            lower[i] = shared->Lower;
        } else {
            AppendNameCase(ownLower[i], text[i].Text, 2);
            lower[i] = ownLower[i];
        }
    }
    auto occurs = [&](const std::string& key) {
        for (size_t i = 0; i < text.size(); ++i) {
            if (SharedPageText* shared = text[i].Shared) {
                auto [hit, added] = shared->KeywordHits.try_emplace(key, false);
                if (added) hit->second = lower[i].find(key) != std::string_view::npos;
                if (hit->second) return true;
            } else if (lower[i].find(key) != std::string_view::npos) {
                return true;
            }
        }
        for (size_t join = 1; join < text.size(); ++join)
            if (AroundJoin(lower, join, key.size() - 1).find(key) != std::string::npos) return true;
        return false;
    };

    std::vector<std::string> kept;
    std::string result;
    size_t from = 0;
    while (from <= candidates.size()) {
        size_t end = candidates.find(',', from);
        if (end == std::string_view::npos) end = candidates.size();
        const std::string keyword = Trim(candidates.substr(from, end - from));
        from = end + 1;
        if (keyword.size() <= 1) continue;
        std::string key;
        AppendNameCase(key, keyword, 2);
        if (std::find(kept.begin(), kept.end(), key) != kept.end() || !occurs(key)) continue;
        kept.push_back(key);
        if (!result.empty()) result += ',';
        result += keyword;
    }
    return result;
}

std::string SelectKeywords(std::string_view candidates, std::string_view text) {
    return SelectKeywords(candidates, std::vector<KeywordText>{{text}});
}

}  // namespace roamlet
