/*
 * Turns the text of an XML property list into a tree of values. A Reader walks the text once with
 * a single position: nextTag moves it to the next element, and readValue picks the reading by tag
 * name, calling itself through readDict and readArray for nested content. A failure sets one flag
 * that is not cleared again; the loops stop on it, and readDocument then throws away whatever was
 * built and answers a null value.
 */
#include "engine/PropertyList.h"

#include <cstdlib>

#include "engine/FileUtils.h"

namespace engine {
namespace {

struct Tag {
    std::string name;
    bool closing = false;
    bool empty = false;  // <true/>
};

// Recursive descent over the text; any surprise marks the whole reading failed.
class Reader {
  public:
    explicit Reader(const std::string& text) : _text(text) {}

    Value readDocument() {
        Tag tag;
        if (!nextTag(&tag)) return Value();
        // The plist wrapper is optional: a text that starts straight with a dict is read as the
        // root itself. With the wrapper, its end tag must follow the one root value; text after
        // that is not looked at.
        if (tag.name == "plist" && !tag.closing) {
            if (tag.empty || !nextTag(&tag)) return Value();
            Value root = readValue(tag);
            Tag end;
            if (!nextTag(&end) || end.name != "plist" || !end.closing) _failed = true;
            return _failed ? Value() : root;
        }
        Value root = readValue(tag);
        return _failed ? Value() : root;
    }

  private:
    // Skips text, declarations and comments up to the next element tag.
    bool nextTag(Tag* tag) {
        while (true) {
            size_t open = _text.find('<', _at);
            if (open == std::string::npos) return fail();
            // The position must sit on the bracket itself, since the comparisons below test the
            // text exactly there.
            _at = open;
            // Tested before the "<!" case, which would match a comment too and end it at the first
            // '>' inside it.
            if (_text.compare(_at, 4, "<!--") == 0) {
                size_t end = _text.find("-->", _at);
                if (end == std::string::npos) return fail();
                _at = end + 3;
            } else if (_text.compare(_at, 2, "<?") == 0 || _text.compare(_at, 2, "<!") == 0) {
                size_t end = _text.find('>', _at);
                if (end == std::string::npos) return fail();
                _at = end + 1;
            } else {
                break;
            }
        }
        size_t end = _text.find('>', _at);
        if (end == std::string::npos) return fail();
        std::string inside = _text.substr(_at + 1, end - _at - 1);
        _at = end + 1;
        // For "</dict>" the inside is "/dict": closing is set and the name starts at 1. For
        // "<true/>" it is "true/": empty is set and the name stops at the slash. For a tag with
        // attributes the name stops at the first blank.
        tag->closing = !inside.empty() && inside.front() == '/';
        tag->empty = !inside.empty() && inside.back() == '/';
        size_t from = tag->closing ? 1 : 0;
        size_t to = inside.find_first_of(" \t\r\n/", from);
        tag->name = inside.substr(from, to == std::string::npos ? std::string::npos : to - from);
        return true;
    }

    // The decoded text of an element whose opening tag was just read, through its end tag.
    std::string readText(const Tag& open) {
        // An empty element has no end tag, so looking for one would swallow the tag of the next
        // element.
        if (open.empty) return std::string();
        size_t end = _text.find('<', _at);
        if (end == std::string::npos) {
            fail();
            return std::string();
        }
        std::string text = decode(_text.substr(_at, end - _at));
        // Left on the bracket, so that nextTag reads the end tag whole.
        _at = end;
        Tag close;
        if (!nextTag(&close) || !close.closing || close.name != open.name) fail();
        return text;
    }

    // Reads one value whose opening tag has been consumed, and leaves the position behind its end
    // tag. A closing tag here means that a value is lacking, as after a key with nothing behind
    // it.
    Value readValue(const Tag& open) {
        if (open.closing) {
            fail();
            return Value();
        }
        const std::string& name = open.name;
        if (name == "dict") return readDict(open);
        if (name == "array") return readArray(open);
        if (name == "true" || name == "false") {
            // Also accepts the long form "<true></true>", whose end tag has to be consumed.
            if (!open.empty) readText(open);
            return Value(name == "true");
        }
        std::string text = readText(open);
        // Parsing stops at the first character that does not fit, without failing: "12px" gives
        // 12, and an empty element gives 0.
        if (name == "integer") return Value(int(std::strtoll(text.c_str(), nullptr, 10)));
        if (name == "real") return Value(std::strtod(text.c_str(), nullptr));
        if (name == "string" || name == "date" || name == "data") return Value(text);
        fail();
        return Value();
    }

    Value readDict(const Tag& open) {
        ValueMap map;
        Tag tag;
        // The order of the tests matters: for "<dict/>" no tag may be consumed, as the next one
        // belongs to the parent. The loop reads a key and its value per turn and ends on the
        // dict's own end tag; nested ones are consumed by the inner call.
        while (!open.empty && !_failed && nextTag(&tag)) {
            if (tag.closing && tag.name == "dict") break;
            if (tag.name != "key" || tag.closing) {
                fail();
                break;
            }
            std::string key = readText(tag);
            Tag valueTag;
            if (!nextTag(&valueTag)) break;
            // A key that occurs twice keeps its last value.
            map[key] = readValue(valueTag);
        }
        return Value(std::move(map));
    }

    Value readArray(const Tag& open) {
        ValueVector items;
        Tag tag;
        while (!open.empty && !_failed && nextTag(&tag)) {
            if (tag.closing && tag.name == "array") break;
            items.push_back(readValue(tag));
        }
        return Value(std::move(items));
    }

    // Replaces the five named entities in one pass, so that output is not decoded again:
    // "&amp;lt;" becomes "&lt;" and not "<". Any other ampersand is copied as it stands.
    static std::string decode(const std::string& raw) {
        static const std::pair<const char*, char> kEntities[] = {
            {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
        std::string out;
        for (size_t i = 0; i < raw.size(); ++i) {
            bool replaced = false;
            for (const auto& [entity, ch] : kEntities) {
                size_t length = std::char_traits<char>::length(entity);
                if (raw.compare(i, length, entity) == 0) {
                    out += ch;
                    // The loop's own increment steps over the last character of the entity.
                    i += length - 1;
                    replaced = true;
                    break;
                }
            }
            if (!replaced) out += raw[i];
        }
        return out;
    }

    // Answers false so that nextTag can record a failure and report it in one statement.
    bool fail() {
        _failed = true;
        return false;
    }

    // A reference, not a copy: the text must outlive the reader, as it does in parse.
    const std::string& _text;
    size_t _at = 0;
    bool _failed = false;
};

}  // namespace

Value PropertyList::parse(const std::string& xml) {
    return Reader(xml).readDocument();
}

ValueMap PropertyList::readMapFromFile(const std::string& file) {
    FileUtils* files = FileUtils::getInstance();
    if (!files->isFileExist(file)) return ValueMap();
    Value root = parse(files->getStringFromFile(file));
    // A malformed text gives a null value, so it ends as an empty map too; callers cannot tell it
    // from an empty dictionary.
    return root.isMap() ? root.asValueMap() : ValueMap();
}

}  // namespace engine
