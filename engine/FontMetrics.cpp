#include "engine/FontMetrics.h"

#include <map>
#include <utility>

namespace engine {
namespace {

std::map<std::pair<std::string, char32_t>, double>& table() {
    static std::map<std::pair<std::string, char32_t>, double> advances;
    return advances;
}

}  // namespace

void FontMetrics::setAdvance(const std::string& font, char32_t codePoint, double em) {
    table()[{font, codePoint}] = em;
}

bool FontMetrics::findAdvance(const std::string& font, char32_t codePoint, double* em) {
    auto it = table().find({font, codePoint});
    if (it == table().end()) return false;
    *em = it->second;
    return true;
}

double FontMetrics::advance(const std::string& font, char32_t codePoint) {
    double em = kDefaultAdvance;
    findAdvance(font, codePoint, &em);
    return em;
}

void FontMetrics::clear() {
    table().clear();
}

}  // namespace engine
