/*
 * Connects services that tool runs and analysis runs ask for to the application's own objects: the
 * output log, the progress window, and the proxy settings with the URL cache. installRunProviders
 * registers one adapter for each. The adapters hold no data and look up the current object at the
 * time of the call.
 */
#include "app/RunProviders.h"

#include "analysis/AnalysisProgressWindows.h"
#include "analysis/UrlFetchContext.h"
#include "app/Application.h"
#include "app/OutputLog.h"
#include "dialogs/AnalysisProgressWindow.h"
#include "ui/ModalDialog.h"
#include "ui/OutputLogService.h"

namespace modelyard {
namespace {

class ApplicationOutputLog final : public OutputLogService {
public:
    void open(ObjectBase* owner, const KitString& pageTitle) override { OutputLog::open(owner, pageTitle); }
    bool isHeld() override
    {
        // Without a log nothing is held, so the answer is false.
        const OutputLog* log = OutputLog::instance();
        return log && !log->isCloseAllowed();
    }
    bool clear() override
    {
        OutputLog* log = OutputLog::instance();
        // Without a log the && gives false and calls nothing; appendLine and runTool work the same
        // way.
        return log && log->clear();
    }
    bool appendLine(const KitString& text) override
    {
        OutputLog* log = OutputLog::instance();
        return log && log->appendLine(text);
    }
    bool runTool(const std::vector<std::string>& arguments) override
    {
        OutputLog* log = OutputLog::instance();
        return log && log->runTool(arguments);
    }
    void release() override
    {
        if (OutputLog* log = OutputLog::instance())
            log->release();
    }
};

class ProgressWindows final : public AnalysisProgressWindows {
public:
    AnalysisProgress* open(KitWindow* parent, AnalysisDocument& document) override
    {
        auto* window = new AnalysisProgressWindow(parent, document);
        // Entered here and left in close: the two calls must stay paired, and close leaves the
        // modal state while the window still exists.
        ModalState::enter(window);
        window->toTop();
        return window;
    }
    void close(AnalysisProgress* progress) override
    {
        // The cast checks nothing, so progress must be a window that open returned.
        auto* window = static_cast<AnalysisProgressWindow*>(progress);
        ModalState::leave(window);
        delete window;
    }
};

class ApplicationUrlFetchContext final : public UrlFetchContext {
public:
    const KitString& serverName() override { return Application::instance().serverName(); }
    std::int32_t serverPort() override { return Application::instance().serverPort(); }
    FetchedUrlCache& fetchedUrls() override { return Application::instance().fetchedUrls(); }
};

}  // namespace

void installRunProviders()
{
    // Static, because the install calls take only addresses and the adapters have to stay alive as
    // long as those are used.
    static ApplicationOutputLog log;
    installOutputLogService(&log);
    static ProgressWindows progressWindows;
    installAnalysisProgressWindows(&progressWindows);
    static ApplicationUrlFetchContext urlFetches;
    installUrlFetchContext(&urlFetches);
}

}  // namespace modelyard
