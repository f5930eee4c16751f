/*
 * Lists every field of each tour item type in one fixed order, so that two versions of an item can
 * be compared field by field and the differences swapped back and forth. Each Walk overload feeds
 * an item's fields to a visitor; Collector turns them into typed pointers whose positions are the
 * field numbers, which DiffItem stores and SwapPatch looks up, so both must use the same walker.
 * DiffItem keeps the other version's value of each differing field, and SwapPatch exchanges those
 * values with the item's, so a second swap restores both item and patch. HeapCounter walks the
 * same lists to total the heap bytes of texts, and each walker asserts its type's member count.
 */
#include "model/item_patch.h"

#include <algorithm>
#include <array>
#include <type_traits>

namespace roamlet {

namespace {

// The number of members of an aggregate, so that a field added to an item
// cannot be forgotten below (it would not be undone).
struct AnyField {
    // The conversion lets AnyField stand for a member of any type in a brace initialiser; it is
    // only named inside requires-expressions, so it needs no body.
    template <class T>
    operator T() const;   // never defined: only used unevaluated
};

template <class T, class... Fields>
constexpr int MemberCount() {
    // Tries aggregate initialisation with one more AnyField each step and stops at the first count
    // that no longer compiles: for a seven-member struct eight initialisers fail, so 7 is
    // returned.
    if constexpr (requires { T{Fields{}..., AnyField{}}; }) return MemberCount<T, Fields..., AnyField>();
    else return static_cast<int>(sizeof...(Fields));
}

// Each walker lists every field of an item, in a fixed order that numbers
// them; arrays are listed element by element.
template <class V>
void Walk(TourLevel& l, V& v) {
    static_assert(MemberCount<TourLevel>() == 7, "list the new field of TourLevel here");
    // The order here fixes the field numbers: Name is 0 and Map is 1, which LevelMapField in the
    // header depends on.
    v(l.Name), v(l.Map), v(l.MapOrientation), v(l.MapWidth), v(l.MapHeight), v(l.MapWidthUnits), v(l.MapHeightUnits);
}

template <class V>
void Walk(TourScene& s, V& v) {
    static_assert(MemberCount<TourScene>() == 7, "list the new field of TourScene here");
    v(s.ScenePhoto), v(s.ScenePhotoAuthor), v(s.ScenePhotoHomePage), v(s.SceneInfo), v(s.SceneFacing);
    v(s.SceneConnectionName), v(s.SceneConnection);
}

template <class V>
void Walk(TourLocation& l, V& v) {
    static_assert(MemberCount<TourLocation>() == 10, "list the new field of TourLocation here");
    v(l.Name), v(l.X), v(l.Y), v(l.Level), v(l.Description), v(l.Keywords), v(l.SoundName), v(l.SoundRepeats);
    v(l.MainScene);
    // Scenes are walked after the location's own fields, each scene's fields in turn, so a scene
    // field's number depends on its scene's position.
    for (TourScene& scene : l.Scenes) Walk(scene, v);
}

template <class V>
void Walk(TourLink& l, V& v) {
    static_assert(MemberCount<TourLink>() == 6, "list the new field of TourLink here");
    v(l.Name), v(l.Target), v(l.LinkType), v(l.NewWindow), v(l.AllPages), v(l.Pages);
}

template <class V>
void Walk(TourInfoPage& p, V& v) {
    static_assert(MemberCount<TourInfoPage>() == 11, "list the new field of TourInfoPage here");
    v(p.Name), v(p.Keywords), v(p.Info), v(p.Illustration), v(p.IllustrationCaption), v(p.IllustrationAuthor);
    v(p.IllustrationHomePage), v(p.SoundName), v(p.SoundRepeats), v(p.AllPages), v(p.Pages);
}

template <class V>
void Walk(TourBusiness& b, V& v) {
    static_assert(MemberCount<TourBusiness>() == 16, "list the new field of TourBusiness here");
    v(b.Name), v(b.BusinessType), v(b.Logo), v(b.Keywords), v(b.ShortInfo), v(b.Description), v(b.Location);
    v(b.Illustration), v(b.IllustrationCaption), v(b.IllustrationAuthor), v(b.IllustrationHomePage), v(b.Address);
    v(b.Telephone), v(b.Fax), v(b.Email), v(b.HomePage);
}

using FieldRef = std::variant<Text*, int*, float*, double*, bool*>;

struct Collector {
    std::vector<FieldRef> fields;
    template <class T>
    void operator()(T& field) {
        // The field's type must be one of FieldRef's alternatives, or this does not compile.
        fields.emplace_back(&field);
    }
    template <class T, size_t N>
    void operator()(std::array<T, N>& array) {
        // Arrays are flattened, so each element gets its own field number.
        for (T& element : array) (*this)(element);
    }
};

template <class Item>
std::vector<FieldRef> FieldsOf(Item& item) {
    Collector collector;
    Walk(item, collector);
    return std::move(collector.fields);
}

struct HeapCounter {
    size_t bytes = 0;
    // Only Text fields are counted; the template overload ignores every other field type.
    void operator()(const Text& text) { bytes += HeapBytes(text); }
    template <class T>
    void operator()(const T&) {}
    template <class T, size_t N>
    void operator()(const std::array<T, N>& array) {
        for (const T& element : array) (*this)(element);
    }
};

template <class Item>
size_t CountHeap(const Item& item) {
    HeapCounter counter;
    // The const_cast is needed because the walkers take items they may change; HeapCounter only
    // reads.
    Walk(const_cast<Item&>(item), counter);   // read only
    return counter.bytes;
}

}  // namespace

bool ItemPatch::Touches(std::uint16_t field) const {
    // Linear search through the stored entries.
    return std::any_of(Fields.begin(), Fields.end(), [&](const auto& f) { return f.first == field; });
}

size_t ItemPatch::MemoryUse() const {
    // Counts the vector's reserved slots, not only the used ones, plus the heap bytes of every
    // Text value.
    size_t bytes = Fields.capacity() * sizeof(Fields[0]);
    for (const auto& [field, value] : Fields)
        if (const Text* text = std::get_if<Text>(&value)) bytes += HeapBytes(*text);
    return bytes;
}

template <class Item>
ItemPatch DiffItem(const Item& now, const Item& other) {
    // Read only: the walkers take items to change, the diff changes nothing.
    const std::vector<FieldRef> a = FieldsOf(const_cast<Item&>(now));
    const std::vector<FieldRef> b = FieldsOf(const_cast<Item&>(other));
    ItemPatch patch;
    // Both lists come from the same walker on the same type, so entry i names the same field in
    // both and holds the same pointer type, which the std::get relies on.
    for (size_t i = 0; i < a.size(); ++i) {
        std::visit(
            [&](auto* field) {
                auto* otherField = std::get<std::remove_reference_t<decltype(field)>>(b[i]);
                // Only unequal fields are stored, with other's value, so an edit to one field
                // gives a one-entry patch.
                if (!(*field == *otherField)) patch.Fields.emplace_back(static_cast<std::uint16_t>(i), *otherField);
            },
            a[i]);
    }
    return patch;
}

template <class Item>
void SwapPatch(Item& item, ItemPatch& patch) {
    // Field numbers index a fresh list of this item's fields; at() throws on a number this item
    // does not have.
    const std::vector<FieldRef> fields = FieldsOf(item);
    for (auto& entry : patch.Fields) {
        FieldValue& value = entry.second;
        std::visit(
            [&value](auto* field) {
                using T = std::remove_pointer_t<decltype(field)>;
                // std::get throws std::bad_variant_access when the stored value's type is not the
                // field's type.
                std::swap(*field, std::get<T>(value));
            },
            fields.at(entry.first));
    }
}

// Explicit instantiation lets the header declare the templates while they are defined here; the
// macro also defines HeapBytes for each item type through its walker.
#define ROAMLET_PATCH_ITEM(Item)                                       \
    template ItemPatch DiffItem<Item>(const Item&, const Item&);       \
    template void SwapPatch<Item>(Item&, ItemPatch&);                  \
    size_t HeapBytes(const Item& item) { return CountHeap(item); }

ROAMLET_PATCH_ITEM(TourLevel)
ROAMLET_PATCH_ITEM(TourLocation)
ROAMLET_PATCH_ITEM(TourLink)
ROAMLET_PATCH_ITEM(TourInfoPage)
ROAMLET_PATCH_ITEM(TourBusiness)

#undef ROAMLET_PATCH_ITEM

size_t HeapBytes(const Text& text) { return text.capacity() > 15 ? text.capacity() + 1 : 0; }

// No walker covers TourSettings here, so its Text fields and text arrays are listed by hand.
size_t HeapBytes(const TourSettings& s) {
    size_t bytes = 0;
    for (const Text* text : {&s.TourName, &s.TourLogo, &s.Catchphrase, &s.TourKeywords, &s.TourDescription,
                             &s.AuthorName, &s.AuthorHomePage, &s.AuthorEmail, &s.MapCredits, &s.Acknowledgements,
                             &s.AreaName, &s.RegionMap, &s.RegionDescription, &s.SmallPrintText, &s.CdIntroduction,
                             &s.CdTerms, &s.PageLanguage, &s.BackgroundImage})
        bytes += HeapBytes(*text);
    for (const Text& text : s.Transport) bytes += HeapBytes(text);
    for (const Text& text : s.ButtonPicture) bytes += HeapBytes(text);
    for (const ExtraFeature& f : s.Features) bytes += HeapBytes(f.FeatureCode) + HeapBytes(f.FeaturePages);
    return bytes;
}

}  // namespace roamlet
