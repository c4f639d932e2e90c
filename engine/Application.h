#pragma once

#include <string>
#include <vector>

namespace engine {

// What the drawing surface is asked for before it exists; recorded only.
struct GLContextAttrs {
    int redBits = 8;
    int greenBits = 8;
    int blueBits = 8;
    int alphaBits = 8;
    int depthBits = 24;
    int stencilBits = 8;
    int multisamplingCount = 0;
};

// The application base class. The platform (the host, or a test playing it)
// creates the one application object through the creation hook, then calls the
// launch, pause and resume hooks on the main thread.
class Application {
  public:
    static Application* getInstance();

    virtual void initGLContextAttrs() {}
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

    void setAnimationInterval(double seconds);
    static void setGLContextAttrs(const GLContextAttrs& attrs);
    static const GLContextAttrs& getGLContextAttrs();

    // The application's version text; the host or a test sets it.
    std::string getVersion() const { return _version; }
    void setVersion(const std::string& version) { _version = version; }

    // Opens a URL in the platform's browser; recorded, and answered as a test sets.
    bool openURL(const std::string& url);
    const std::vector<std::string>& openedUrls() const { return _openedUrls; }
    void setOpenUrlAnswer(bool answer) { _openUrlAnswer = answer; }

    virtual ~Application();

  protected:
    Application();

  private:
    std::string _version = "1.0";
    std::vector<std::string> _openedUrls;
    bool _openUrlAnswer = true;
};

// The application-creation hook: the platform calls it once when the library
// starts, and the game makes its application object there.
void applicationMain();

}  // namespace engine
