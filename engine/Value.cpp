/*
 * Holds one value whose type is chosen at run time: nothing, a scalar, a string, or a vector or
 * map of further such values. type_ says which member of field_ is in use, so the two must change
 * together. Strings and containers live on the heap with one owner each, a rule kept by the copy,
 * move and destructor code. The scalar and text readers convert what they find and leave the value
 * alone, while the non-const container accessors may replace it.
 */
#include "engine/Value.h"

#include "engine/NumberConvert.h"

#include <utility>

namespace engine {

static_assert(sizeof(int) == 4, "Value's integer is the signed 32-bit one of the server protocol");

const Value Value::Null;

// Returns a reference, not a copy: to the map's own element, valid only as long as that element,
// or to the shared Null. A missing key is not inserted, as operator[] would do.
const Value& valueAt(const ValueMap& map, const std::string& key) {
    auto it = map.find(key);
    return it == map.end() ? Value::Null : it->second;
}

Value::Value(unsigned char v) : type_(Type::BYTE) {
    field_.byteVal = v;
}
Value::Value(int v) : type_(Type::INTEGER) {
    field_.intVal = v;
}
Value::Value(unsigned v) : type_(Type::UNSIGNED) {
    field_.unsignedVal = v;
}
Value::Value(float v) : type_(Type::FLOAT) {
    field_.floatVal = v;
}
Value::Value(double v) : type_(Type::DOUBLE) {
    field_.doubleVal = v;
}
Value::Value(bool v) : type_(Type::BOOLEAN) {
    field_.boolVal = v;
}
// A null pointer becomes a string value with no characters, not a value of type NONE.
Value::Value(const char* v) : Value(std::string(v ? v : "")) {}
Value::Value(const std::string& v) : type_(Type::STRING) {
    field_.stringVal = new std::string(v);
}
Value::Value(std::string&& v) : type_(Type::STRING) {
    field_.stringVal = new std::string(std::move(v));
}
Value::Value(const ValueVector& v) : type_(Type::VECTOR) {
    field_.vectorVal = new ValueVector(v);
}
Value::Value(ValueVector&& v) : type_(Type::VECTOR) {
    field_.vectorVal = new ValueVector(std::move(v));
}
Value::Value(const ValueMap& v) : type_(Type::MAP) {
    field_.mapVal = new ValueMap(v);
}
Value::Value(ValueMap&& v) : type_(Type::MAP) {
    field_.mapVal = new ValueMap(std::move(v));
}
Value::Value(const ValueMapIntKey& v) : type_(Type::INT_KEY_MAP) {
    field_.intKeyMapVal = new ValueMapIntKey(v);
}
Value::Value(ValueMapIntKey&& v) : type_(Type::INT_KEY_MAP) {
    field_.intKeyMapVal = new ValueMapIntKey(std::move(v));
}

// Copies deeply: a container's elements are copied by this same constructor, level by level.
// Sharing the pointer instead would have both destructors delete it. The default case covers types
// that own nothing on the heap, where copying field_ is enough.
Value::Value(const Value& other) : type_(other.type_) {
    switch (other.type_) {
        case Type::STRING:
            field_.stringVal = new std::string(*other.field_.stringVal);
            break;
        case Type::VECTOR:
            field_.vectorVal = new ValueVector(*other.field_.vectorVal);
            break;
        case Type::MAP:
            field_.mapVal = new ValueMap(*other.field_.mapVal);
            break;
        case Type::INT_KEY_MAP:
            field_.intKeyMapVal = new ValueMapIntKey(*other.field_.intKeyMapVal);
            break;
        default:
            field_ = other.field_;
            break;
    }
}

// Takes over the heap pointer, then sets the source to NONE so that its destructor does not delete
// it too. Being noexcept, it lets a growing std::vector move its elements rather than copy them.
Value::Value(Value&& other) noexcept : type_(other.type_), field_(other.field_) {
    other.type_ = Type::NONE;
    other.field_ = Field{};
}

Value::~Value() {
    switch (type_) {
        case Type::STRING:
            delete field_.stringVal;
            break;
        case Type::VECTOR:
            delete field_.vectorVal;
            break;
        case Type::MAP:
            delete field_.mapVal;
            break;
        case Type::INT_KEY_MAP:
            delete field_.intKeyMapVal;
            break;
        default:
            break;
    }
}

// Both assignments go through a temporary so that a value may be given one of its own
// elements (v = v.asValueVector()[0]) without reading freed memory.
Value& Value::operator=(const Value& other) {
    // The copy is complete before this value changes, so a failed allocation leaves it as it was.
    // The old content is freed with the temporary.
    Value copy(other);
    swap(copy);
    return *this;
}

Value& Value::operator=(Value&& other) noexcept {
    // Self-assignment keeps the content: taken empties this value to NONE, and the swap hands the
    // content back.
    Value taken(std::move(other));
    swap(taken);
    return *this;
}

void Value::swap(Value& other) noexcept {
    std::swap(type_, other.type_);
    std::swap(field_, other.field_);
}

// Types are compared before contents, with no conversion: integer 1 equals neither unsigned 1 nor
// double 1.0. Containers compare their elements through this operator again, and a NaN differs
// even from itself.
bool Value::operator==(const Value& other) const {
    if (type_ != other.type_) return false;
    switch (type_) {
        case Type::NONE:
            return true;
        case Type::BYTE:
            return field_.byteVal == other.field_.byteVal;
        case Type::INTEGER:
            return field_.intVal == other.field_.intVal;
        case Type::UNSIGNED:
            return field_.unsignedVal == other.field_.unsignedVal;
        case Type::FLOAT:
            return field_.floatVal == other.field_.floatVal;
        case Type::DOUBLE:
            return field_.doubleVal == other.field_.doubleVal;
        case Type::BOOLEAN:
            return field_.boolVal == other.field_.boolVal;
        case Type::STRING:
            return *field_.stringVal == *other.field_.stringVal;
        case Type::VECTOR:
            return *field_.vectorVal == *other.field_.vectorVal;
        case Type::MAP:
            return *field_.mapVal == *other.field_.mapVal;
        case Type::INT_KEY_MAP:
            return *field_.intKeyMapVal == *other.field_.intKeyMapVal;
    }
    return false;
}

// Other types keep only the low 8 bits of their integer: 300 gives 44 and -1 gives 255.
unsigned char Value::asByte() const {
    if (type_ == Type::BYTE) return field_.byteVal;
    return static_cast<unsigned char>(asInt());
}

int Value::asInt() const {
    switch (type_) {
        case Type::BYTE:
            return field_.byteVal;
        case Type::INTEGER:
            return field_.intVal;
        case Type::UNSIGNED:
            // The upper half of the unsigned range turns negative: 3000000000 gives -1294967296.
            // asCheckedInt64 keeps such a number as it is.
            return static_cast<int>(field_.unsignedVal);
        case Type::FLOAT:
            return NumberConvert::truncate<int>(field_.floatVal);
        case Type::DOUBLE:
            return NumberConvert::truncate<int>(field_.doubleVal);
        case Type::BOOLEAN:
            return field_.boolVal ? 1 : 0;
        case Type::STRING:
            return NumberConvert::low32(NumberConvert::textToInt64(field_.stringVal->c_str()));
        default:
            return 0;
    }
}

unsigned Value::asUnsignedInt() const {
    switch (type_) {
        case Type::UNSIGNED:
            return field_.unsignedVal;
        // Floating values skip asInt because an unsigned reaches beyond int: 3000000000.0 fits
        // here but not there. An integer of -1 takes the default path and becomes 4294967295.
        case Type::FLOAT:
            return NumberConvert::truncate<unsigned>(field_.floatVal);
        case Type::DOUBLE:
            return NumberConvert::truncate<unsigned>(field_.doubleVal);
        default:
            return static_cast<unsigned>(asInt());
    }
}

int64_t Value::asCheckedInt64() const {
    switch (type_) {
        case Type::UNSIGNED:
            return field_.unsignedVal;
        case Type::FLOAT:
            return NumberConvert::truncate<int64_t>(field_.floatVal);
        case Type::DOUBLE:
            return NumberConvert::truncate<int64_t>(field_.doubleVal);
        case Type::STRING:
            return NumberConvert::textToInt64(field_.stringVal->c_str());
        // What is left fits an int without loss, or is null or a container, for which asInt
        // answers 0.
        default:
            return asInt();
    }
}

int Value::asCheckedInt() const {
    return NumberConvert::saturate<int>(asCheckedInt64());
}

float Value::asFloat() const {
    switch (type_) {
        case Type::FLOAT:
            return field_.floatVal;
        case Type::STRING:
            return NumberConvert::textToFloat(field_.stringVal->c_str());
        // Integers are exact as a double and rounded once, here: 16777217 becomes 16777216.
        default:
            return static_cast<float>(asDouble());
    }
}

double Value::asDouble() const {
    switch (type_) {
        case Type::BYTE:
            return field_.byteVal;
        case Type::INTEGER:
            return field_.intVal;
        case Type::UNSIGNED:
            return field_.unsignedVal;
        case Type::FLOAT:
            return field_.floatVal;
        case Type::DOUBLE:
            return field_.doubleVal;
        case Type::BOOLEAN:
            return field_.boolVal ? 1.0 : 0.0;
        case Type::STRING:
            return NumberConvert::textToDouble(field_.stringVal->c_str());
        default:
            return 0.0;
    }
}

bool Value::asBool() const {
    switch (type_) {
        // Compared as a fraction, since 0.5 is true but has no whole part. Null and containers
        // reach the default and are false, even a container with elements.
        case Type::FLOAT:
            return field_.floatVal != 0.0f;
        case Type::DOUBLE:
            return field_.doubleVal != 0.0;
        case Type::BOOLEAN:
            return field_.boolVal;
        case Type::STRING:
            return NumberConvert::textToBool(field_.stringVal->c_str());
        default:
            return asInt() != 0;
    }
}

// A byte is written as a number, so 65 gives "65", not "A". Null and containers give no text;
// getDescription covers those.
std::string Value::asString() const {
    switch (type_) {
        case Type::BYTE:
            return std::to_string(field_.byteVal);
        case Type::INTEGER:
            return std::to_string(field_.intVal);
        case Type::UNSIGNED:
            return std::to_string(field_.unsignedVal);
        case Type::FLOAT:
            return NumberConvert::floatToText(field_.floatVal);
        case Type::DOUBLE:
            return NumberConvert::doubleToText(field_.doubleVal);
        case Type::BOOLEAN:
            return field_.boolVal ? "true" : "false";
        case Type::STRING:
            return *field_.stringVal;
        default:
            return std::string();
    }
}

namespace {

std::string describeKey(const std::string& key) {
    return '"' + key + '"';
}
std::string describeKey(int key) {
    return std::to_string(key);
}

template <typename Map>
std::string describeMap(const Map& map) {
    std::string text = "{";
    for (const auto& entry : map) {
        // The opening brace is one character, so a longer text means an entry is already there and
        // needs a separator.
        if (text.size() > 1) text += ", ";
        text += describeKey(entry.first) + ": " + entry.second.getDescription();
    }
    return text + "}";
}

}  // namespace

// Recurses through containers and quotes strings, so text "1" can be told from the number: a
// vector of 1, "1" and null gives [1, "1", null].
std::string Value::getDescription() const {
    switch (type_) {
        case Type::NONE:
            return "null";
        case Type::STRING:
            return '"' + *field_.stringVal + '"';
        case Type::VECTOR: {
            std::string text = "[";
            for (const Value& item : *field_.vectorVal) {
                if (text.size() > 1) text += ", ";
                text += item.getDescription();
            }
            return text + "]";
        }
        case Type::MAP:
            return describeMap(*field_.mapVal);
        case Type::INT_KEY_MAP:
            return describeMap(*field_.intKeyMapVal);
        default:
            return asString();
    }
}

// Makes the value a container of the wanted type before returning it. With any other type the old
// content is freed and lost: an integer 5 becomes an empty vector. The type and slot passed in
// must belong together, as the slot is read on the strength of type_ alone.
template <typename Container>
Container& Value::holdContainer(Type type, Container* Field::*slot) {
    if (type_ != type) *this = Value(Container());
    return *(field_.*slot);
}

// Leaves the value unchanged and answers a mismatch with one empty container per container type,
// shared by all callers. The type is tested first because the slot is meaningful only for its own
// type.
template <typename Container>
const Container& Value::readContainer(Type type, Container* Field::*slot) const {
    static const Container empty;
    return type_ == type ? *(field_.*slot) : empty;
}

// Constness picks the overload: on a non-const value even a plain read comes here and can replace
// the content, so go through a const reference to look without changing.
ValueVector& Value::asValueVector() {
    return holdContainer(Type::VECTOR, &Field::vectorVal);
}
const ValueVector& Value::asValueVector() const {
    return readContainer(Type::VECTOR, &Field::vectorVal);
}
ValueMap& Value::asValueMap() {
    return holdContainer(Type::MAP, &Field::mapVal);
}
const ValueMap& Value::asValueMap() const {
    return readContainer(Type::MAP, &Field::mapVal);
}
ValueMapIntKey& Value::asIntKeyMap() {
    return holdContainer(Type::INT_KEY_MAP, &Field::intKeyMapVal);
}
const ValueMapIntKey& Value::asIntKeyMap() const {
    return readContainer(Type::INT_KEY_MAP, &Field::intKeyMapVal);
}

}  // namespace engine
