#include "platform/engine/web.h"

#include <curl/curl.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <utility>

#include "platform/engine/address.h"
#include "platform/engine/log.h"

namespace engine {
namespace detail {

namespace {

// The HTTP library's entry points, looked up when the first transfer starts: the library and its thirty-odd
// dependencies are not loaded at program start, and loading them does not hold up the frame that asks.
struct CurlApi {
  decltype(&curl_global_init) global_init;
  decltype(&curl_multi_init) multi_init;
  decltype(&curl_multi_cleanup) multi_cleanup;
  decltype(&curl_multi_add_handle) multi_add_handle;
  decltype(&curl_multi_remove_handle) multi_remove_handle;
  decltype(&curl_multi_perform) multi_perform;
  decltype(&curl_multi_poll) multi_poll;
  decltype(&curl_multi_wakeup) multi_wakeup;
  decltype(&curl_multi_info_read) multi_info_read;
  decltype(&curl_multi_strerror) multi_strerror;
  decltype(&curl_easy_init) easy_init;
  decltype(&curl_easy_cleanup) easy_cleanup;
  decltype(&curl_easy_setopt) easy_setopt;
  decltype(&curl_easy_getinfo) easy_getinfo;
  decltype(&curl_easy_strerror) easy_strerror;

  // Loads the library once per process; null with `error` set when it or one of its entry points is missing.
  static const CurlApi* Load(std::string& error) {
    static std::string loadError;
    static const CurlApi* api = [] () -> const CurlApi* {
      void* lib = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);  // kept for the life of the process
      if (!lib) {
        const char* why = dlerror();
        loadError = std::string("HTTP library not available: ") + (why ? why : "libcurl.so.4 not found");
        return nullptr;
      }
      static CurlApi a{};
      bool complete = true;
      const auto bind = [&](auto& fn, const char* name) {
        fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(dlsym(lib, name));
        if (!fn && complete) {
          complete = false;
          loadError = std::string("HTTP library lacks ") + name;
        }
      };
      bind(a.global_init, "curl_global_init");
      bind(a.multi_init, "curl_multi_init");
      bind(a.multi_cleanup, "curl_multi_cleanup");
      bind(a.multi_add_handle, "curl_multi_add_handle");
      bind(a.multi_remove_handle, "curl_multi_remove_handle");
      bind(a.multi_perform, "curl_multi_perform");
      bind(a.multi_poll, "curl_multi_poll");
      bind(a.multi_wakeup, "curl_multi_wakeup");
      bind(a.multi_info_read, "curl_multi_info_read");
      bind(a.multi_strerror, "curl_multi_strerror");
      bind(a.easy_init, "curl_easy_init");
      bind(a.easy_cleanup, "curl_easy_cleanup");
      bind(a.easy_setopt, "curl_easy_setopt");
      bind(a.easy_getinfo, "curl_easy_getinfo");
      bind(a.easy_strerror, "curl_easy_strerror");
      if (!complete) return nullptr;
      if (a.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        loadError = "HTTP library failed to start";
        return nullptr;
      }
      return &a;
    }();
    if (!api) error = loadError;
    return api;
  }
};

// Only http and https with a host; anything else is refused before a transfer starts. Finer faults (a bad
// port, a bad host name) are the HTTP library's to find, and fail the transfer. `logUrl` gets the log-safe
// form (no user, query or fragment) whenever the address has a scheme.
bool CheckUrl(const std::string& url, std::string& logUrl, std::string& error) {
  const AddressParts a = SplitAddress(url);
  if (!a.hasScheme || !a.plainScheme || !a.printable) {
    error = "malformed URL";
    return false;
  }
  logUrl = a.scheme + "://" + a.host + (a.path.empty() ? "/" : a.path);
  if (a.scheme != "http" && a.scheme != "https") {
    error = "scheme '" + a.scheme + "' not allowed (http and https only)";
    return false;
  }
  if (a.host.empty() || a.host[0] == ':') {
    error = "malformed URL";
    return false;
  }
  return true;
}

}  // namespace

// Owns every request not yet delivered. Transfers run on one worker thread that owns the HTTP library's
// handles; the main thread only hands it work and collects answers in Poll, where callbacks run.
class WebRegistry {
 public:
  static WebRegistry& Instance() {
    static WebRegistry registry;
    return registry;
  }

  ~WebRegistry() { Shutdown(); }

  WebHandle Get(const std::string& url, std::function<void(const WebResponse&)> callback, double timeoutSeconds) {
    WebHandle request(new WebRequest(url, std::move(callback)));
    // Held to a day: the time-out becomes whole milliseconds in a long, where a larger value would not fit.
    request->timeoutSeconds_ = timeoutSeconds > 0 && std::isfinite(timeoutSeconds) ? std::min(timeoutSeconds, Web::kMaxTimeoutSeconds) : 10.0;
    std::string error;
    if (!CheckUrl(url, request->logUrl_, error)) {
      Log::Warning("Web: GET {} refused: {}", request->logUrl_, error);
      request->response_ = WebResponse{false, 0, {}, error};
      queued_.push_back(request);
      return request;
    }
    request->id_ = ++lastId_;
    active_.emplace(request->id_, request);
    Send(Job{request->id_, url, request->timeoutSeconds_});
    return request;
  }

  void Poll() {
    if (polling_) return;  // a callback calling Poll again would deliver out of order
    polling_ = true;
    struct Reset {
      bool& flag;
      ~Reset() { flag = false; }
    } reset{polling_};

    batch_.clear();
    batchNext_ = 0;
    batch_.swap(queued_);
    std::vector<Answer> answers;
    {
      std::lock_guard lock(mutex_);
      answers.swap(answers_);
    }
    for (auto& answer : answers) {
      const auto it = active_.find(answer.id);
      if (it == active_.end()) continue;  // aborted meanwhile
      WebHandle request = it->second;
      active_.erase(it);
      request->id_ = 0;
      request->response_ = std::move(answer.response);
      if (!request->response_.ok) Log::Warning("Web: GET {} failed: {}", request->logUrl_, request->response_.error);
      batch_.push_back(std::move(request));
    }
    // Index loop: callbacks may start requests (they go to active_/queued_) or abort ones still in the batch.
    while (batchNext_ < batch_.size()) {
      WebHandle request = batch_[batchNext_++];
      Deliver(*request);
    }
    batch_.clear();
    batchNext_ = 0;
  }

  std::size_t Pending() const {
    std::size_t undelivered = 0;
    for (std::size_t i = batchNext_; i < batch_.size(); ++i)
      if (!batch_[i]->done_) ++undelivered;
    return active_.size() + queued_.size() + undelivered;
  }

  void Abort(WebRequest& request) {
    if (request.done_) return;
    request.done_ = true;
    request.callback_ = nullptr;
    request.response_ = WebResponse{false, 0, {}, "aborted"};
    if (request.id_ != 0) {
      const std::uint64_t id = request.id_;
      request.id_ = 0;
      {
        std::lock_guard lock(mutex_);
        drops_.push_back(id);
      }
      Wake();
      active_.erase(id);  // may drop the last owner; request is not touched after this
      return;
    }
    queued_.erase(std::remove_if(queued_.begin(), queued_.end(), [&](const WebHandle& h) { return h.get() == &request; }),
                  queued_.end());
  }

  void Shutdown() {
    // Copies keep requests alive while each is aborted.
    std::vector<WebHandle> all;
    for (const auto& [id, request] : active_) all.push_back(request);
    all.insert(all.end(), queued_.begin(), queued_.end());
    for (std::size_t i = batchNext_; i < batch_.size(); ++i) all.push_back(batch_[i]);
    for (const auto& request : all) Abort(*request);
    active_.clear();
    queued_.clear();
    StopWorker();
  }

 private:
  struct Job {
    std::uint64_t id;
    std::string url;
    double timeoutSeconds;
  };
  struct Answer {
    std::uint64_t id;
    WebResponse response;
  };
  // A transfer in flight; the worker's alone.
  struct Transfer {
    std::uint64_t id = 0;
    double timeoutSeconds = 0;
    bool tooLarge = false;
    std::string body;
    std::vector<char> errorText;
  };

  WebRegistry() = default;

  void Send(Job job) {
    {
      std::lock_guard lock(mutex_);
      jobs_.push_back(std::move(job));
      if (!worker_.joinable()) {
        stop_ = false;
        worker_ = std::thread([this] { Run(); });
      }
    }
    Wake();
  }

  // Wakes the worker from its wait, whichever wait it is in.
  void Wake() {
    std::lock_guard lock(mutex_);
    if (multi_ && api_) api_->multi_wakeup(multi_);
    wake_.notify_one();
  }

  void StopWorker() {
    {
      std::lock_guard lock(mutex_);
      if (!worker_.joinable()) return;
      stop_ = true;
    }
    Wake();
    worker_.join();
    std::lock_guard lock(mutex_);
    jobs_.clear();
    drops_.clear();
    answers_.clear();
  }

  // The worker: loads the library, then starts, advances and finishes transfers until told to stop.
  void Run() {
    std::string loadError;
    const CurlApi* api = CurlApi::Load(loadError);
    CURLM* multi = api ? api->multi_init() : nullptr;
    if (api && !multi) loadError = "could not create a transfer";
    {
      std::lock_guard lock(mutex_);
      api_ = api;
      multi_ = multi;
    }
    std::unordered_map<CURL*, Transfer> transfers;
    std::vector<Answer> finished;
    for (;;) {
      std::vector<Job> jobs;
      std::vector<std::uint64_t> drops;
      {
        std::unique_lock lock(mutex_);
        if (!multi) wake_.wait(lock, [&] { return stop_ || !jobs_.empty(); });
        if (stop_) break;
        jobs.swap(jobs_);
        drops.swap(drops_);
      }
      // Jobs first: a request aborted before the worker saw it is dropped in the same round.
      for (auto& job : jobs) {
        std::string error = loadError;
        if (multi && Start(*api, multi, job, transfers, error)) continue;
        finished.push_back(Answer{job.id, WebResponse{false, 0, {}, error}});
      }
      for (const std::uint64_t id : drops)
        for (auto it = transfers.begin(); it != transfers.end(); ++it)
          if (it->second.id == id) {
            Release(*api, multi, it->first);
            transfers.erase(it);
            break;
          }
      if (multi && !transfers.empty()) {
        int running = 0;
        api->multi_perform(multi, &running);  // a failure here still ends each transfer by its time-out
        int left = 0;
        // Copy results out first: the messages do not survive removing their handles.
        std::vector<std::pair<CURL*, CURLcode>> done;
        while (CURLMsg* msg = api->multi_info_read(multi, &left))
          if (msg->msg == CURLMSG_DONE) done.emplace_back(msg->easy_handle, msg->data.result);
        for (const auto& [easy, result] : done) {
          const auto it = transfers.find(easy);
          if (it == transfers.end()) continue;
          finished.push_back(Finish(*api, easy, it->second, result));
          Release(*api, multi, easy);
          transfers.erase(it);
        }
      }
      if (!finished.empty()) {
        std::lock_guard lock(mutex_);
        for (auto& answer : finished) answers_.push_back(std::move(answer));
        finished.clear();
      }
      if (multi) api->multi_poll(multi, nullptr, 0, 1000, nullptr);  // the library shortens this for its timers
    }
    for (const auto& [easy, transfer] : transfers) Release(*api, multi, easy);
    {
      std::lock_guard lock(mutex_);
      multi_ = nullptr;
    }
    if (multi) api->multi_cleanup(multi);
  }

  static size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    if (transfer->body.size() + bytes > Web::kMaxBodyBytes) {
      transfer->tooLarge = true;
      return 0;  // makes the library stop with a write error
    }
    transfer->body.append(data, bytes);
    return bytes;
  }

  static bool Start(const CurlApi& api, CURLM* multi, const Job& job, std::unordered_map<CURL*, Transfer>& transfers,
                    std::string& error) {
    CURL* easy = api.easy_init();
    if (!easy) {
      error = "could not create a transfer";
      return false;
    }
    Transfer& t = transfers[easy];
    t.id = job.id;
    t.timeoutSeconds = job.timeoutSeconds;
    t.errorText.assign(CURL_ERROR_SIZE, '\0');
    api.easy_setopt(easy, CURLOPT_URL, job.url.c_str());
    api.easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    api.easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    api.easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    api.easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    api.easy_setopt(easy, CURLOPT_MAXREDIRS, Web::kMaxRedirects);
    api.easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(std::ceil(job.timeoutSeconds * 1000.0)));
    api.easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // Dropping a transfer whose name lookup is still waiting detaches the lookup rather than waiting for it
    // (up to the resolver's 5 s), so one dead name server never holds up the other transfers.
    api.easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L);
    api.easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    api.easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(Web::kMaxBodyBytes));
    api.easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WebRegistry::OnBody);
    api.easy_setopt(easy, CURLOPT_WRITEDATA, &t);
    api.easy_setopt(easy, CURLOPT_ERRORBUFFER, t.errorText.data());
    api.easy_setopt(easy, CURLOPT_USERAGENT, "StreetTuner/0.1");
    const CURLMcode mc = api.multi_add_handle(multi, easy);
    if (mc != CURLM_OK) {
      api.easy_cleanup(easy);
      transfers.erase(easy);
      error = std::string("could not queue the transfer: ") + api.multi_strerror(mc);
      return false;
    }
    return true;
  }

  static Answer Finish(const CurlApi& api, CURL* easy, Transfer& t, CURLcode result) {
    long status = 0;
    api.easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    WebResponse r;
    r.status = status;
    if (t.tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
      r.error = "response body larger than " + std::to_string(Web::kMaxBodyBytes) + " bytes";
    } else if (result == CURLE_OPERATION_TIMEDOUT) {
      r.error = fmt::format("timed out after {:g} s", t.timeoutSeconds);
    } else if (result == CURLE_URL_MALFORMAT) {
      r.error = "malformed URL";
    } else if (result != CURLE_OK) {
      const char* detail = t.errorText.empty() ? "" : t.errorText.data();
      r.error = *detail ? detail : api.easy_strerror(result);
    } else if (status < 200 || status >= 300) {
      r.error = "HTTP " + std::to_string(status);
    }
    r.body = std::move(t.body);
    if (t.tooLarge || result == CURLE_FILESIZE_EXCEEDED) r.body.clear();
    r.ok = r.error.empty();
    return Answer{t.id, std::move(r)};
  }

  static void Release(const CurlApi& api, CURLM* multi, CURL* easy) {
    api.multi_remove_handle(multi, easy);
    api.easy_cleanup(easy);
  }

  void Deliver(WebRequest& request) {
    if (request.done_) return;  // aborted after finishing
    request.done_ = true;
    auto callback = std::move(request.callback_);
    request.callback_ = nullptr;
    if (!callback) return;
    try {
      callback(request.response_);
    } catch (const std::exception& e) {
      Log::Error("Web: callback for {} threw: {}", request.logUrl_, e.what());
    } catch (...) {
      Log::Error("Web: callback for {} threw a non-standard exception", request.logUrl_);
    }
  }

  // Main thread only.
  std::unordered_map<std::uint64_t, WebHandle> active_;  // handed to the worker, answer not yet delivered
  std::vector<WebHandle> queued_;  // refused before starting; delivered on the next Poll
  std::vector<WebHandle> batch_;   // being delivered by the current Poll
  std::size_t batchNext_ = 0;
  std::uint64_t lastId_ = 0;
  bool polling_ = false;

  // Shared with the worker, under mutex_.
  std::mutex mutex_;
  std::condition_variable wake_;
  std::thread worker_;
  std::vector<Job> jobs_;
  std::vector<std::uint64_t> drops_;
  std::vector<Answer> answers_;
  const CurlApi* api_ = nullptr;
  CURLM* multi_ = nullptr;
  bool stop_ = false;
};

}  // namespace detail

WebRequest::WebRequest(std::string url, std::function<void(const WebResponse&)> callback)
    : url_(std::move(url)), logUrl_("(unparsed URL)"), callback_(std::move(callback)) {}

WebRequest::~WebRequest() = default;

void WebRequest::Abort() { detail::WebRegistry::Instance().Abort(*this); }

WebHandle Web::Get(const std::string& url, std::function<void(const WebResponse&)> callback, double timeoutSeconds) {
  return detail::WebRegistry::Instance().Get(url, std::move(callback), timeoutSeconds);
}

void Web::Poll() { detail::WebRegistry::Instance().Poll(); }

std::size_t Web::Pending() { return detail::WebRegistry::Instance().Pending(); }

void Web::Shutdown() { detail::WebRegistry::Instance().Shutdown(); }

}  // namespace engine
