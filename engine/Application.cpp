/*
 * Keeps one current application pointer and one set of context attributes in function-local
 * statics, reached through static accessors. Constructing an application registers it as current.
 */
#include "engine/Application.h"

#include "engine/Director.h"

namespace engine {
namespace {

Application*& current() {
    static Application* app = nullptr;
    return app;
}

GLContextAttrs& contextAttrs() {
    static GLContextAttrs attrs;
    return attrs;
}

}  // namespace

Application::Application() {
    current() = this;
}

Application::~Application() {
    // If a newer application has registered since, its pointer must survive the destruction of
    // this older one.
    if (current() == this) current() = nullptr;
}

Application* Application::getInstance() {
    return current();
}

void Application::setAnimationInterval(double seconds) {
    Director::getInstance()->setAnimationInterval(seconds);
}

void Application::setGLContextAttrs(const GLContextAttrs& attrs) {
    contextAttrs() = attrs;
}

const GLContextAttrs& Application::getGLContextAttrs() {
    return contextAttrs();
}

bool Application::openURL(const std::string& url) {
    _openedUrls.push_back(url);
    return _openUrlAnswer;
}

}  // namespace engine
