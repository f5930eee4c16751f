// Chromium and the browsers built on it keep a profile's bookmarks in the
// JSON file "Bookmarks": "roots" holds the bookmark bar, the other and the
// synced bookmarks, each a node of type "folder" with "children"; a
// bookmark is a node of type "url" with "name" and "url". The file is read
// as a stream of JSON events, so that memory holds the bookmarks kept, not
// a document of the whole file.
#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include "app/platform/file_io.h"
#include "bookmarks/bookmark_readers.h"

namespace roamlet {

namespace {

// A bookmark node whose object is still open: what it says so far.
struct OpenNode {
    std::string Name;
    std::string Type;
    std::string Url;
    BookmarkFolder Children;
};

// One open object or array of the file.
struct Level {
    bool Object = false;
    std::string Key;              // an object's current key
    bool Roots = false;           // the object "roots"
    bool ChildList = false;       // a node's "children" array
    std::optional<OpenNode> Node; // an object that is a bookmark node
    int NodeDepth = 0;            // bookmark nodes around it, itself included
};

class ChromiumEvents : public nlohmann::json_sax<nlohmann::json> {
public:
    explicit ChromiumEvents(BookmarkSource& source) : budget_(source), source_(source) {}

    // The top folders in the browser's own order, any others after them.
    void Finish() {
        for (const char* key : {"bookmark_bar", "other", "synced"}) {
            const auto it = roots_.find(key);
            if (it == roots_.end()) continue;
            source_.Root.Folders.push_back(std::move(it->second));
            roots_.erase(it);
        }
        for (const std::string& key : rootOrder_)
            if (const auto it = roots_.find(key); it != roots_.end()) source_.Root.Folders.push_back(std::move(it->second));
    }

    bool SawRoots() const { return sawRoots_; }
    bool Stopped() const { return stopped_; }
    const std::string& Error() const { return error_; }

    bool null() override { return Value(); }
    bool boolean(bool) override { return Value(); }
    bool number_integer(number_integer_t) override { return Value(); }
    bool number_unsigned(number_unsigned_t) override { return Value(); }
    bool number_float(number_float_t, const string_t&) override { return Value(); }
    bool binary(binary_t&) override { return Value(); }

    bool string(string_t& value) override {
        if (skipped_ == 0 && !levels_.empty() && levels_.back().Object && levels_.back().Node) {
            OpenNode& node = *levels_.back().Node;
            const std::string& key = levels_.back().Key;
            std::string* field = key == "name" ? &node.Name : key == "type" ? &node.Type : key == "url" ? &node.Url
                                                                                                       : nullptr;
            if (field) *field = value.substr(0, 4 * MaxBookmarkText);
        }
        return Value();
    }

    bool start_object(std::size_t) override { return Open(true); }
    bool start_array(std::size_t) override { return Open(false); }
    bool key(string_t& value) override {
        if (skipped_ == 0) levels_.back().Key = value.substr(0, 16);
        return true;
    }

    bool end_object() override {
        if (skipped_ > 0) {
            --skipped_;
            return true;
        }
        Level level = std::move(levels_.back());
        levels_.pop_back();
        if (level.Node) Close(std::move(*level.Node));
        return Value();
    }

    bool end_array() override {
        if (skipped_ > 0) --skipped_;
        else levels_.pop_back();
        return Value();
    }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
        error_ = e.what();
        return false;
    }

private:
    // A value ends: the key of its object is spent.
    bool Value() {
        if (skipped_ == 0 && !levels_.empty() && levels_.back().Object) levels_.back().Key.clear();
        return !stopped_;
    }

    bool Open(bool object) {
        // Nesting far below the deepest folder kept is only counted.
        if (skipped_ > 0 || levels_.size() >= 2 * MaxBookmarkDepth + 8) {
            ++skipped_;
            budget_.TooDeep(MaxBookmarkDepth + 1);
            return true;
        }
        Level level;
        level.Object = object;
        if (!levels_.empty()) {
            const Level& parent = levels_.back();
            level.NodeDepth = parent.NodeDepth;
            if (object && (parent.Roots || parent.ChildList)) {
                level.NodeDepth = parent.NodeDepth + 1;
                if (!budget_.TooDeep(level.NodeDepth - 1)) level.Node.emplace();
            }
            if (!object && parent.Object && parent.Node && parent.Key == "children") level.ChildList = true;
            if (object && levels_.size() == 1 && parent.Key == "roots") {
                level.Roots = true;
                sawRoots_ = true;
            }
        }
        levels_.push_back(std::move(level));
        return true;
    }

    // A node's object has ended: it joins the node it is a child of, or
    // becomes a top folder.
    void Close(OpenNode node) {
        if (levels_.empty()) return;
        Level& around = levels_.back();
        OpenNode* parent = nullptr;
        if (around.ChildList && levels_.size() >= 2) {
            std::optional<OpenNode>& owner = levels_[levels_.size() - 2].Node;
            if (owner) parent = &*owner;
        }
        if (!around.Roots && !parent) return;
        if (node.Type == "folder") {
            if (!budget_.Take()) return Stop();
            BookmarkFolder folder = std::move(node.Children);
            folder.Name = BookmarkBudget::Tidy(node.Name);
            if (parent) {
                parent->Children.Folders.push_back(std::move(folder));
            } else if (!roots_.contains(around.Key)) {
                rootOrder_.push_back(around.Key);
                roots_.emplace(around.Key, std::move(folder));
            }
        } else if (node.Type == "url" && parent) {
            if (!budget_.Add(parent->Children, node.Name.empty() ? node.Url : node.Name, node.Url)) return Stop();
        }
    }

    void Stop() { stopped_ = true; }

    BookmarkBudget budget_;
    BookmarkSource& source_;
    std::vector<Level> levels_;
    int skipped_ = 0;
    std::map<std::string, BookmarkFolder> roots_;
    std::vector<std::string> rootOrder_;   // the file's order of the top folders
    bool sawRoots_ = false;
    bool stopped_ = false;
    std::string error_;
};

}  // namespace

bool ReadChromiumBookmarks(const std::string& bookmarksFile, BookmarkSource& source, std::string& error) {
    std::string why;
    const int descriptor = OpenRegularFile(bookmarksFile, why);
    if (descriptor < 0) {
        error = "The file " + bookmarksFile + " could not be read: " + why;
        return false;
    }
    std::FILE* file = ::fdopen(descriptor, "rb");
    if (!file) {
        ::close(descriptor);
        error = "The file " + bookmarksFile + " could not be read.";
        return false;
    }
    ChromiumEvents events(source);
    const bool parsed = nlohmann::json::sax_parse(file, &events);
    std::fclose(file);
    if (!parsed && !events.Stopped()) {
        error = UnreadableBookmarksMessage(bookmarksFile, events.Error().empty() ? "not JSON" : events.Error());
        return false;
    }
    events.Finish();
    if (!events.SawRoots() || source.Root.Folders.empty()) {
        error = UnreadableBookmarksMessage(bookmarksFile, "no bookmark folders");
        return false;
    }
    return true;
}

}  // namespace roamlet
