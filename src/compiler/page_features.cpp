// Banners, counters and extra features at their positions, and the
// keywords a page's meta tag may carry.
#include <algorithm>
#include <vector>

#include "app/document/item_commands.h"
#include "compiler/html_writer.h"
#include "compiler/page_frame.h"
#include "compiler/site_rules.h"
#include "model/item_keys.h"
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
        const std::string description = DescribeNode(c.tour(), {NodeKind::Feature, 0, i}, DescSpecific);
        std::string framed = " <!-- " + Capitalise(description) + " -->" + code + " <!-- End of " +
                             ToLower(description) + " -->";
        if (position == FeatureHead) {
            out += c.WidelySpaced() ? "\r\n\r\n" : "\r\n";
            out += framed;
        } else {
            // The feature's own code may hold blocks, which a paragraph of a page
            // for phones could not.
            out += ParagraphBlock(c, "\r\n" + framed + "\r\n", 0, {}, c.PhonePages() ? "Div" : nullptr);
        }
    }
    c.StageCode = stage;
    return out;
}

namespace {

// The text around the join before part `join`, in lower case: up to
// `reach` characters on each side, across parts as needed.
std::string AroundJoin(const std::vector<KeywordText>& text, size_t join, size_t reach) {
    std::string before, after;
    for (size_t i = join; i-- > 0 && before.size() < reach;) {
        const std::string_view part = text[i].Text;
        const size_t take = std::min(reach - before.size(), part.size());
        before.insert(0, part.substr(part.size() - take));
    }
    for (size_t i = join; i < text.size() && after.size() < reach; ++i)
        after += text[i].Text.substr(0, std::min(reach - after.size(), text[i].Text.size()));
    std::string window;
    AppendNameCase(window, before + after, 2);
    return window;
}

}  // namespace

std::string SelectKeywords(std::string_view candidates, const std::vector<KeywordText>& text) {
    // Each part in lower case, made when a keyword is first looked for in it;
    // a shared part keeps its own. Smaller parts are searched first, so that
    // a keyword found there spares lowering the larger ones.
    std::vector<std::string> ownLower(text.size());
    std::vector<std::string_view> lower(text.size());
    std::vector<bool> lowered(text.size(), false);
    auto lowerPart = [&](size_t i) {
        if (!lowered[i]) {
            lowered[i] = true;
            if (SharedPageText* shared = text[i].Shared) {
                if (shared->Lower.empty() && !shared->Text.empty()) AppendNameCase(shared->Lower, shared->Text, 2);
                lower[i] = shared->Lower;
            } else {
                AppendNameCase(ownLower[i], text[i].Text, 2);
                lower[i] = ownLower[i];
            }
        }
        return lower[i];
    };
    std::vector<size_t> order(text.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return text[a].Text.size() < text[b].Text.size(); });
    auto occurs = [&](const std::string& key) {
        for (size_t i : order) {
            if (text[i].Text.size() < key.size()) continue;
            if (SharedPageText* shared = text[i].Shared) {
                auto [hit, added] = shared->KeywordHits.try_emplace(key, false);
                if (added) hit->second = lowerPart(i).find(key) != std::string_view::npos;
                if (hit->second) return true;
            } else if (lowerPart(i).find(key) != std::string_view::npos) {
                return true;
            }
        }
        // Not within a part: across the joins between parts.
        for (size_t join = 1; join < text.size(); ++join)
            if (AroundJoin(text, join, key.size() - 1).find(key) != std::string::npos) return true;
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
