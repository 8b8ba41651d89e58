/*
 * Finds files by resource path under a list of root folders, turns them into templates, text or
 * registered asset types, and keeps the results. A load checks the cache and the known misses,
 * locates the file, hands it to a loader or to ContentBuilder and stores the outcome under a key
 * of kind and path. The loader and data-asset tables are shared by the whole process, while the
 * cache and the misses belong to one Resources, the content of a world. JSON text passes through a
 * depth-limited parser that turns a failure into a line, a column and a message.
 */
#include "Engine/Content/Resources.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "Engine/Content/ContentBuilder.h"
#include "Engine/Content/JsonReflector.h"
#include "Engine/Objects/World.h"
#include "Engine/Runtime/Debug.h"
#include "Engine/Runtime/PrintableText.h"

namespace engine {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// How one asset type is loaded: the extensions in the order they are tried, and the function that
// turns a found file into an asset.
struct LoaderEntry {
    std::vector<std::string> extensions;
    Resources::Loader load;
};
std::map<std::type_index, LoaderEntry>& Loaders() {
    static std::map<std::type_index, LoaderEntry> loaders;
    return loaders;
}

using MakeDataAsset = std::function<std::unique_ptr<ScriptableObject>()>;
// Keyed by the name that a file gives in its "type" field, not by the C++ type.
std::map<std::string, MakeDataAsset, std::less<>>& DataAssetTypes() {
    static std::map<std::string, MakeDataAsset, std::less<>> types;
    return types;
}

// Functions, not globals: data-asset classes register from static initialisers in other files,
// which may run before this file's globals are constructed.
const std::vector<std::string>& ContentExtensions() {
    static const std::vector<std::string> extensions = {".json"};
    return extensions;
}
const std::vector<std::string>& TextExtensions() {
    static const std::vector<std::string> extensions = {".json", ".txt", ".xml", ".csv"};
    return extensions;
}

// Binary mode keeps the bytes as stored, so offsets in error messages match the file. An empty
// file gives an empty string; only one that can't be opened gives none.
std::optional<std::string> ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Resource paths come from content; keep them inside the resource folders.
bool SafeResourcePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\0') != std::string_view::npos) return false;
    // Whole path parts are compared, so "a/../b" is refused while "a..b/c" passes.
    for (const auto& part : fs::path(path)) {
        if (part == "..") return false;
    }
    return true;
}

// "ui/icons/star" gives "star"; a path without a slash is returned whole.
std::string LeafName(std::string_view path) {
    const auto slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::unique_ptr<Asset> LoadDataAsset(const fs::path& file) {
    auto content = ReadJsonFile(file);
    if (!content) return nullptr;
    const auto type = content->find("type");
    // A missing type becomes a null value and takes the same error path as an unknown one, with
    // null shown in the message.
    const json typeName = type == content->end() ? json() : *type;
    auto& types = DataAssetTypes();
    auto at = typeName.is_string() ? types.find(typeName.get<std::string>()) : types.end();
    if (at == types.end()) {
        Debug::LogError(file.string() + ": /type: unknown data asset type " + typeName.dump());
        return nullptr;
    }
    // The object is created with its defaults before the file is read over it. A field of the
    // wrong kind logs an error, but the asset is still returned.
    auto asset = at->second();
    JsonReader reader(*content, file.string(), "",
                      [&](const json& value, ReferenceBinding& binding) -> Object* {
                          // References in a data asset are resource paths. A value that is neither
                          // a string nor null resolves to nothing, and the reader logs it.
                          return value.is_string() ? binding.LoadResource(value.get<std::string>()) : nullptr;
                      });
    asset->Reflect(reader);
    return asset;
}

}  // namespace

void ScriptableObject::Reflect(Reflector& /*reflector*/) {}

GameObject* detail::LoadTemplateRoot(std::string_view path) {
    return Resources::Load<GameObject>(path);
}

Object* detail::LoadAssetOfType(std::string_view path, const std::type_info& type) {
    return Resources::current().LoadAsset(path, type);
}

// Fills two tables: the creator under the name used in files, and a loader under the C++ type used
// by callers. Registering the same name or type again replaces the earlier entry. The result is
// always true, so that a static variable's initialiser can make the call.
bool RegisterDataAsset(std::string name, const std::type_info& type,
                       std::function<std::unique_ptr<ScriptableObject>()> create,
                       std::function<bool(const Object*)> isInstance) {
    DataAssetTypes()[name] = std::move(create);
    // The file names its own type, which may not be the one asked for.
    auto load = [name, isInstance = std::move(isInstance)](const fs::path& file) -> std::unique_ptr<Asset> {
        auto asset = LoadDataAsset(file);
        // A null asset has logged its error already and is passed on without a second message.
        if (!asset || isInstance(asset.get())) return asset;
        Debug::LogError(file.string() + ": /type: not a data asset of type " + name);
        return nullptr;
    };
    Resources::RegisterLoader(type, ContentExtensions(), std::move(load));
    return true;
}

namespace {

// Builds the document as the library's own reader does, refusing nesting beyond kMaxJsonDepth and
// keeping where the text went wrong; numbers too large for a double arrive here as errors too.
class DepthLimitedReader {
public:
    // The false tells the library's builder not to throw on parse errors; failure is signalled by
    // callbacks that return false.
    explicit DepthLimitedReader(json& result) : dom_(result, false) {}

    bool null() { return dom_.null(); }
    bool boolean(bool value) { return dom_.boolean(value); }
    bool number_integer(json::number_integer_t value) { return dom_.number_integer(value); }
    bool number_unsigned(json::number_unsigned_t value) { return dom_.number_unsigned(value); }
    bool number_float(json::number_float_t value, const json::string_t& text) {
        return dom_.number_float(value, text);
    }
    bool string(json::string_t& value) { return dom_.string(value); }
    bool binary(json::binary_t& value) { return dom_.binary(value); }
    // The depth check runs first, so a container that is too deep never reaches the builder, and
    // the false result stops the parse.
    bool start_object(std::size_t size) { return Deeper() && dom_.start_object(size); }
    bool key(json::string_t& value) { return dom_.key(value); }
    bool end_object() {
        // Undoes the count of the matching start, so containers side by side don't add up; only
        // nesting does.
        --depth_;
        return dom_.end_object();
    }
    bool start_array(std::size_t size) { return Deeper() && dom_.start_array(size); }
    bool end_array() {
        --depth_;
        return dom_.end_array();
    }
    bool parse_error(std::size_t position, const std::string& lastToken, const json::exception& error) {
        // A number out of range is whole text read well: point at its start, not past its end.
        const bool wholeToken = dynamic_cast<const json::out_of_range*>(&error) != nullptr;
        // The position counts the bytes read, the last one included. A five-byte number that ends
        // with byte 6 gives 6 + 1 - 5 = 2, the one-based place of its first byte.
        errorOffset_ = wholeToken ? position + 1 - std::min(position, lastToken.size()) : position;
        // The library's message without its "[json.exception.parse_error.101] " tag and its own place.
        std::string_view message = error.what();
        message.remove_prefix(std::min(message.size(), message.find("] ") + 2));
        if (message.starts_with("parse error at line ")) message.remove_prefix(message.find(": ") + 2);
        // The sizeof counts the literal's terminating null, hence the minus one.
        if (message.starts_with("parse error: ")) message.remove_prefix(sizeof "parse error: " - 1);
        // Copied into a string because the view points into the exception's own text, which need
        // not outlive this call.
        problem_ = message;
        return false;
    }

    bool tooDeep() const { return tooDeep_; }
    std::size_t errorOffset() const { return errorOffset_; }
    const std::string& problem() const { return problem_; }

private:
    // Counts the container being opened. Exactly kMaxJsonDepth levels are accepted; the next one
    // sets the flag and the message.
    bool Deeper() {
        if (++depth_ <= kMaxJsonDepth) return true;
        tooDeep_ = true;
        problem_ = "objects and lists nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
        return false;
    }

    nlohmann::detail::json_sax_dom_parser<json> dom_;
    int depth_ = 0;
    bool tooDeep_ = false;
    std::size_t errorOffset_ = 0;
    std::string problem_;
};

// Where the object or list that goes one level beyond kMaxJsonDepth opens, for text that does.
std::size_t OffsetBeyondMaxDepth(std::string_view text) {
    // The parser's start callbacks are given no position, so the text is scanned again with the
    // same depth rule. Brackets inside strings must not count, which is why quotes are tracked.
    int depth = 0;
    bool inString = false;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        if (inString) {
            // Skips the escaped character, so that \" does not end the string.
            if (c == '\\')
                ++at;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if ((c == '{' || c == '[') && ++depth > kMaxJsonDepth) {
            return at;
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    return text.size();
}

}  // namespace

JsonReading ReadJsonText(std::string_view text) {
    JsonReading reading;
    json result;
    // The reader builds straight into the result, which therefore has to be declared before it.
    DepthLimitedReader reader(result);
    if (json::sax_parse(text, &reader)) {
        reading.value = std::move(result);
        return reading;
    }
    // Turn the byte offset into a line and column a person can find.
    const size_t offset =
        std::min(reader.tooDeep() ? OffsetBeyondMaxDepth(text) : reader.errorOffset(), text.size());
    const auto before = text.substr(0, offset);
    const size_t lineStart = before.rfind('\n') == std::string_view::npos ? 0 : before.rfind('\n') + 1;
    // Lines count from 1: the text before the offset holds one newline fewer than the line's
    // number.
    reading.line = 1 + static_cast<size_t>(std::ranges::count(before, '\n'));
    // The rescan gives a zero-based index, so 1 is added: a bracket at index 4 of the first line
    // is in column 5. The parser's own offset already includes the offending byte. Columns count
    // bytes, not characters.
    reading.column = offset - lineStart + (reader.tooDeep() ? 1 : 0);
    reading.problem = reader.problem();
    return reading;
}

// Failure is an empty optional, logged here. The text "null" is valid and gives a filled optional
// that holds a null value, so callers must tell the two apart.
std::optional<json> ParseJson(std::string_view text, std::string_view source) {
    JsonReading reading = ReadJsonText(text);
    if (!reading.value) {
        Debug::LogError(std::string(source) + ":" + std::to_string(reading.line) + ":" +
                        std::to_string(reading.column) + ": malformed JSON: " + reading.problem);
    }
    return std::move(reading.value);
}

std::optional<json> ReadJsonFile(const fs::path& file) {
    auto text = ReadFile(file);
    if (!text) {
        Debug::LogError(file.string() + ": can't be read");
        return std::nullopt;
    }
    return ParseJson(*text, file.string());
}

namespace {
// Every world keeps its resources as its content.
[[maybe_unused]] const bool madeForEachWorld = [] {
    // Runs during static initialisation; the constant exists only so that its initialiser makes
    // this call.
    World::SetContentMaker([](std::vector<fs::path> roots) -> std::unique_ptr<WorldContent> {
        return std::make_unique<Resources>(std::move(roots));
    });
    return true;
}();
}  // namespace

Resources::Resources(std::vector<fs::path> roots) : roots_(std::move(roots)) {}

Resources::~Resources() {
    // Templates first: their components may refer to other assets.
    for (auto& [key, object] : cache_) {
        // Resetting empties the pointer but keeps the entry, so the loop's iteration stays valid;
        // the clear below then frees the remaining assets.
        if (dynamic_cast<GameObject*>(object.get())) object.reset();
    }
    cache_.clear();
}

Resources& Resources::current() {
    // Only resources are ever made as a world's content (above).
    return static_cast<Resources&>(World::current().content());
}

// One loader per type: a later registration replaces the earlier one, extensions included.
void Resources::RegisterLoader(std::type_index type, std::vector<std::string> extensions, Loader loader) {
    Loaders()[type] = {std::move(extensions), std::move(loader)};
}

// An unregistered type gets no extensions, so Locate finds no file for it and the load ends as a
// miss.
std::vector<std::string> Resources::ExtensionsFor(const std::type_info& type, bool isTemplate) {
    if (isTemplate) return ContentExtensions();
    if (type == typeid(TextAsset)) return TextExtensions();
    auto at = Loaders().find(type);
    return at == Loaders().end() ? std::vector<std::string>{} : at->second.extensions;
}

std::optional<fs::path> Resources::Locate(std::string_view path,
                                          const std::vector<std::string>& extensions) const {
    if (!SafeResourcePath(path)) return std::nullopt;
    // Roots are the outer loop, so an earlier root wins whatever the extension: with .json before
    // .txt, a .txt file in the first root is still found before a .json file in the second.
    for (const auto& root : roots_) {
        for (const auto& extension : extensions) {
            // The extension is appended as text, so a name such as "v1.2" keeps its ".2".
            fs::path file = root / (std::string(path) + extension);
            // A name the file system refuses (too long, say) names no file, like a missing one.
            std::error_code error;
            // With an error_code the check returns false instead of throwing.
            if (fs::is_regular_file(file, error)) return file;
        }
    }
    return std::nullopt;
}

// Gives resource paths in the form that loading expects: relative to the root, with forward
// slashes and without the extension.
std::vector<std::string> Resources::ListFolder(std::string_view folder,
                                               const std::vector<std::string>& extensions) const {
    std::vector<std::string> paths;
    if (!SafeResourcePath(folder)) return paths;
    for (const auto& root : roots_) {
        std::error_code error;
        const fs::path base = root / folder;
        if (!fs::is_directory(base, error)) continue;
        // Given an error_code, opening or stepping through the folder ends the walk on failure
        // instead of throwing.
        for (fs::recursive_directory_iterator it(base, error), end; it != end; it.increment(error)) {
            const auto& file = it->path();
            if (!it->is_regular_file() ||
                std::ranges::find(extensions, file.extension().string()) == extensions.end()) {
                continue;
            }
            // The walk's paths begin with the root as given: the rest follows without the file
            // system's help (fs::relative would resolve every folder of both paths), its "." steps
            // dropped.
            auto relative =
                file.lexically_relative(root).lexically_normal().replace_extension().generic_string();
            // A path is listed once even when several roots hold it, or when "ui/a.json" and
            // "ui/a.txt" both shorten to "ui/a".
            if (std::ranges::find(paths, relative) == paths.end()) paths.push_back(std::move(relative));
        }
    }
    // Directory iteration has no defined order; sorting makes the result the same on each machine.
    std::ranges::sort(paths);
    return paths;
}

// Stores the outcome of a load. A null object is recorded as a miss, which spares later calls the
// search until UnloadUnusedAssets clears it. Otherwise the cache owns the object and the caller
// gets a plain pointer.
Object* Resources::Remember(std::string key, std::unique_ptr<Object> object) {
    if (!object) {
        missing_[key] = true;
        return nullptr;
    }
    return (cache_[std::move(key)] = std::move(object)).get();
}

GameObject* Resources::LoadTemplate(std::string_view path) {
    // The prefix keeps a template apart from assets loaded from the same path.
    const std::string key = "template:" + std::string(path);
    if (auto at = cache_.find(key); at != cache_.end()) return dynamic_cast<GameObject*>(at->second.get());
    if (missing_.contains(key)) return nullptr;
    auto file = Locate(path, ContentExtensions());
    if (!file) return static_cast<GameObject*>(Remember(key, nullptr));
    // Remember the miss first, so that a template that names itself can't recurse.
    missing_[key] = true;
    auto content = ReadJsonFile(*file);
    std::unique_ptr<GameObject> root =
        content ? ContentBuilder::BuildTemplate(*content, file->string()) : nullptr;
    // Lifts the provisional mark; Remember sets it again if the build failed. If it stayed after a
    // success, a template later moved out by Take would read as missing.
    missing_.erase(key);
    return static_cast<GameObject*>(Remember(key, std::move(root)));
}

Asset* Resources::LoadAsset(std::string_view path, const std::type_info& type) {
    // The type is part of the key, so one path loaded as two types gives two separate objects.
    const std::string key = std::string(type.name()) + ":" + std::string(path);
    if (auto at = cache_.find(key); at != cache_.end()) return static_cast<Asset*>(at->second.get());
    if (missing_.contains(key)) return nullptr;
    const auto extensions = ExtensionsFor(type, false);
    auto file = Locate(path, extensions);
    std::unique_ptr<Asset> asset;
    // Remember the miss first, so that a data asset that names itself can't recurse.
    missing_[key] = true;
    if (file && type == typeid(TextAsset)) {
        if (auto text = ReadFile(*file)) asset = std::make_unique<TextAsset>(std::move(*text));
    } else if (file) {
        // The lookup can't fail here: for a type other than text, a file is found only if a
        // registered loader supplied the extensions.
        asset = Loaders().at(type).load(*file);
    }
    missing_.erase(key);
    if (asset) {
        // Set here rather than in the loaders, so that every asset carries the path it was
        // requested by, whichever loader made it.
        asset->name_ = LeafName(path);
        asset->resourcePath_ = std::string(path);
    }
    return static_cast<Asset*>(Remember(key, std::move(asset)));
}

// Only looks for the file, so a malformed one still counts as present.
bool Resources::HasContent(std::string_view path) const {
    return Locate(path, ContentExtensions()).has_value();
}

// Reads the file anew on each call and caches nothing. A missing file and a malformed one both
// give a null value, each with its own error line.
json Resources::ReadContent(std::string_view path) {
    auto file = Locate(path, ContentExtensions());
    if (!file) {
        Debug::LogError("No content file for \"" + PrintableText(path) + "\" in the resource folders");
        return nullptr;
    }
    auto content = ReadJsonFile(*file);
    return content ? std::move(*content) : json(nullptr);
}

// Moves ownership from the cache to the caller, so the next load of that path reads the file
// again. The key isn't known here, hence the search by address; an object the cache doesn't hold
// gives null.
std::unique_ptr<Object> Resources::Take(const Object& object) {
    for (auto at = cache_.begin(); at != cache_.end(); ++at) {
        if (at->second.get() == &object) {
            auto taken = std::move(at->second);
            cache_.erase(at);
            return taken;
        }
    }
    return nullptr;
}

std::vector<std::unique_ptr<GameObject>> Resources::BuildScene(const std::string& resourcePath) {
    // A scene that can't be read still reaches the builder, as a null document.
    return ContentBuilder::BuildScene(ReadContent(resourcePath), resourcePath);
}

std::unique_ptr<GameObject> Resources::Clone(const GameObject& original) {
    return ContentBuilder::Clone(original);
}

namespace {
// Whether any handle outside the cache still refers to the object or to something it owns.
bool Referenced(const Object& object) {
    // A count of one is taken as the object's own hold, so anything above it means that a handle
    // exists.
    if (object.control().use_count() > 1) return true;
    auto* root = dynamic_cast<const GameObject*>(&object);
    if (!root) return false;
    for (const auto& component : root->components()) {
        if (component->control().use_count() > 1) return true;
    }
    // Goes down the whole hierarchy, because a handle to a grandchild must keep the entire
    // template alive.
    for (size_t i = 0; i < root->transform().childCount(); ++i) {
        if (Referenced(root->transform().GetChild(i)->gameObject())) return true;
    }
    return false;
}
}  // namespace

// Only counted handles keep an asset; a plain pointer returned by a load does not, and it dangles
// once the asset is freed. Two cached assets that hold handles to each other both stay.
void Resources::UnloadUnusedAssets() {
    auto& cache = current().cache_;
    // Freeing an asset drops its references to others, which may leave those unused in turn.
    size_t freed = 0;
    // If A holds the last handle to B, a pass that checks B before freeing A keeps B, and the next
    // pass frees it. The loop ends with the first pass that frees nothing.
    do {
        freed = std::erase_if(cache, [](const auto& entry) { return !Referenced(*entry.second); });
    } while (freed > 0);
    // Forgetting the misses lets files added since then be found.
    current().missing_.clear();
}

}  // namespace engine
