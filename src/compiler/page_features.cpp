// Banners, counters and extra features at their positions, and the
// keywords a page's meta tag may carry.
#include <string.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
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

// Whether key occurs in text. glibc's memmem skips ahead on pairs of bytes,
// where a search for the first byte stops at every frequent letter.
bool Contains(std::string_view text, std::string_view key) {
    return memmem(text.data(), text.size(), key.data(), key.size()) != nullptr;
}

constexpr size_t kGram = 4;

size_t GramBit(const char* at, size_t bits) {
    uint32_t gram;
    std::memcpy(&gram, at, kGram);
    return static_cast<size_t>((gram * 0x9E3779B1u) >> 8) & (bits - 1);
}

// Whether key occurs in a shared text: most keys hold a run of four
// characters that the text does not, which its table of such runs tells
// without a search.
bool SharedContains(SharedPageText& shared, std::string_view key) {
    if (shared.Lower.empty() && !shared.Text.empty()) AppendNameCase(shared.Lower, shared.Text, 2);
    const std::string& text = shared.Lower;
    if (key.size() >= kGram && text.size() >= kGram) {
        std::vector<uint64_t>& grams = shared.Grams;
        if (grams.empty()) {
            size_t bits = 4096;
            while (bits < text.size() * 8) bits *= 2;
            grams.assign(bits / 64, 0);
            for (size_t i = 0; i + kGram <= text.size(); ++i) {
                const size_t bit = GramBit(text.data() + i, bits);
                grams[bit / 64] |= uint64_t{1} << (bit % 64);
            }
        }
        const size_t bits = grams.size() * 64;
        for (size_t i = 0; i + kGram <= key.size(); ++i) {
            const size_t bit = GramBit(key.data() + i, bits);
            if (!(grams[bit / 64] >> (bit % 64) & 1)) return false;
        }
    }
    return Contains(text, key);
}

// The page's text in lower case, in pieces: the parts in order, joined,
// except the middle of each shared part longer than twice `reach`. A key of
// up to reach + 1 characters that occurs in the text lies in one piece or
// within a shared part.
std::vector<std::string> OwnPieces(const std::vector<KeywordText>& text, size_t reach) {
    std::vector<std::string> pieces(1);
    for (const KeywordText& part : text) {
        const std::string_view t = part.Text;
        if (part.Shared && t.size() > 2 * reach) {
            AppendNameCase(pieces.back(), t.substr(0, reach), 2);
            pieces.emplace_back();
            AppendNameCase(pieces.back(), t.substr(t.size() - reach), 2);
        } else {
            AppendNameCase(pieces.back(), t, 2);
        }
    }
    return pieces;
}

}  // namespace

std::string SelectKeywords(std::string_view candidates, const std::vector<KeywordText>& text) {
    struct Candidate {
        std::string Keyword, Key;
    };
    std::vector<Candidate> list;
    size_t longest = 0;
    size_t from = 0;
    while (from <= candidates.size()) {
        size_t end = candidates.find(',', from);
        if (end == std::string_view::npos) end = candidates.size();
        std::string keyword = Trim(candidates.substr(from, end - from));
        from = end + 1;
        if (keyword.size() <= 1) continue;
        std::string key;
        AppendNameCase(key, keyword, 2);
        longest = std::max(longest, key.size());
        list.push_back({std::move(keyword), std::move(key)});
    }
    if (list.empty()) return {};

    const std::vector<std::string> pieces = OwnPieces(text, longest - 1);
    auto occurs = [&](const std::string& key) {
        for (const std::string& piece : pieces)
            if (Contains(piece, key)) return true;
        for (const KeywordText& part : text) {
            SharedPageText* shared = part.Shared;
            if (!shared || part.Text.size() < key.size()) continue;
            auto [hit, added] = shared->KeywordHits.try_emplace(key, false);
            if (added) hit->second = SharedContains(*shared, key);
            if (hit->second) return true;
        }
        return false;
    };

    std::vector<std::string_view> kept;
    std::string result;
    for (const Candidate& k : list) {
        if (std::find(kept.begin(), kept.end(), k.Key) != kept.end() || !occurs(k.Key)) continue;
        kept.push_back(k.Key);
        if (!result.empty()) result += ',';
        result += k.Keyword;
    }
    return result;
}

std::string SelectKeywords(std::string_view candidates, std::string_view text) {
    return SelectKeywords(candidates, std::vector<KeywordText>{{text}});
}

}  // namespace roamlet
