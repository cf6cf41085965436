#include "platform/engine/web.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <exception>
#include <mutex>
#include <unordered_map>
#include <utility>

#include "platform/engine/log.h"

namespace engine {
namespace detail {

// Owns the curl multi handle and every request not yet delivered.
class WebRegistry {
 public:
  static WebRegistry& Instance() {
    static WebRegistry registry;
    return registry;
  }

  ~WebRegistry() { Shutdown(); }

  WebHandle Get(const std::string& url, std::function<void(const WebResponse&)> callback, double timeoutSeconds) {
    WebHandle request(new WebRequest(url, std::move(callback)));
    request->timeoutSeconds_ = timeoutSeconds > 0 && std::isfinite(timeoutSeconds) ? timeoutSeconds : 10.0;
    std::string error;
    if (!CheckUrl(*request, error) || !Start(request, error)) {
      Log::Warning("Web: GET {} refused: {}", request->logUrl_, error);
      request->response_ = WebResponse{false, 0, {}, error};
      queued_.push_back(request);
    }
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
    if (multi_) {
      int running = 0;
      const CURLMcode mc = curl_multi_perform(multi_, &running);
      if (mc != CURLM_OK) Log::Error("Web: curl_multi_perform failed: {}", curl_multi_strerror(mc));
      // Copy results out first: the messages do not survive removing their handles.
      std::vector<std::pair<CURL*, CURLcode>> finished;
      int left = 0;
      while (CURLMsg* msg = curl_multi_info_read(multi_, &left))
        if (msg->msg == CURLMSG_DONE) finished.emplace_back(msg->easy_handle, msg->data.result);
      for (const auto& [easy, result] : finished) {
        const auto it = active_.find(easy);
        if (it == active_.end()) continue;
        WebHandle request = it->second;
        active_.erase(it);
        Finish(*request, result);
        batch_.push_back(std::move(request));
      }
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
    request.aborted_ = true;
    request.done_ = true;
    request.callback_ = nullptr;
    request.response_ = WebResponse{false, 0, {}, "aborted"};
    if (request.easy_) {
      auto* easy = static_cast<CURL*>(request.easy_);
      Release(request);
      active_.erase(easy);  // may drop the last owner; request is not touched after this
      return;
    }
    queued_.erase(std::remove_if(queued_.begin(), queued_.end(), [&](const WebHandle& h) { return h.get() == &request; }),
                  queued_.end());
  }

  void Shutdown() {
    // Copies keep requests alive while each is aborted.
    std::vector<WebHandle> all;
    for (const auto& [easy, request] : active_) all.push_back(request);
    all.insert(all.end(), queued_.begin(), queued_.end());
    for (std::size_t i = batchNext_; i < batch_.size(); ++i) all.push_back(batch_[i]);
    for (const auto& request : all) Abort(*request);
    active_.clear();
    queued_.clear();
    if (multi_) {
      curl_multi_cleanup(multi_);
      multi_ = nullptr;
    }
  }

  // Detaches and frees the easy handle of a request.
  void Release(WebRequest& request) {
    if (!request.easy_) return;
    auto* easy = static_cast<CURL*>(request.easy_);
    if (multi_) curl_multi_remove_handle(multi_, easy);
    curl_easy_cleanup(easy);
    request.easy_ = nullptr;
  }

 private:
  WebRegistry() = default;

  static size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* request = static_cast<WebRequest*>(user);
    const size_t bytes = size * count;
    if (request->response_.body.size() + bytes > Web::kMaxBodyBytes) {
      request->tooLarge_ = true;
      return 0;  // makes curl stop with a write error
    }
    request->response_.body.append(data, bytes);
    return bytes;
  }

  // Only http and https; sets the log-safe form of the URL on the way.
  static bool CheckUrl(WebRequest& request, std::string& error) {
    CURLU* parsed = curl_url();
    if (!parsed) {
      error = "out of memory";
      return false;
    }
    bool good = false;
    if (curl_url_set(parsed, CURLUPART_URL, request.url_.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK) {
      error = "malformed URL";
    } else {
      char* scheme = nullptr;
      char* host = nullptr;
      char* port = nullptr;
      char* path = nullptr;
      curl_url_get(parsed, CURLUPART_SCHEME, &scheme, 0);
      curl_url_get(parsed, CURLUPART_PORT, &port, 0);
      curl_url_get(parsed, CURLUPART_HOST, &host, 0);
      curl_url_get(parsed, CURLUPART_PATH, &path, 0);
      std::string s = scheme ? scheme : "";
      std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
      request.logUrl_ = s + "://" + (host ? host : "") + (port ? std::string(":") + port : "") + (path ? path : "");
      good = s == "http" || s == "https";
      if (!good) error = "scheme '" + s + "' not allowed (http and https only)";
      curl_free(scheme);
      curl_free(host);
      curl_free(port);
      curl_free(path);
    }
    curl_url_cleanup(parsed);
    return good;
  }

  bool Start(const WebHandle& handle, std::string& error) {
    WebRequest& request = *handle;
    static std::once_flag globalInit;
    std::call_once(globalInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    if (!multi_) multi_ = curl_multi_init();
    CURL* easy = multi_ ? curl_easy_init() : nullptr;
    if (!easy) {
      error = "could not create a transfer";
      return false;
    }
    request.errorText_.assign(CURL_ERROR_SIZE, '\0');
    curl_easy_setopt(easy, CURLOPT_URL, request.url_.c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, Web::kMaxRedirects);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(std::ceil(request.timeoutSeconds_ * 1000.0)));
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(Web::kMaxBodyBytes));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WebRegistry::OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &request);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, request.errorText_.data());
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "StreetTuner/0.1");
    const CURLMcode mc = curl_multi_add_handle(multi_, easy);
    if (mc != CURLM_OK) {
      curl_easy_cleanup(easy);
      error = std::string("could not queue the transfer: ") + curl_multi_strerror(mc);
      return false;
    }
    request.easy_ = easy;
    active_.emplace(easy, handle);
    return true;
  }

  void Finish(WebRequest& request, CURLcode result) {
    auto* easy = static_cast<CURL*>(request.easy_);
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    WebResponse& r = request.response_;
    r.status = status;
    if (request.tooLarge_ || result == CURLE_FILESIZE_EXCEEDED) {
      r.error = "response body larger than " + std::to_string(Web::kMaxBodyBytes) + " bytes";
      r.body.clear();
    } else if (result == CURLE_OPERATION_TIMEDOUT) {
      r.error = fmt::format("timed out after {:g} s", request.timeoutSeconds_);
    } else if (result != CURLE_OK) {
      const char* detail = request.errorText_.empty() ? "" : request.errorText_.data();
      r.error = *detail ? detail : curl_easy_strerror(result);
    } else if (status < 200 || status >= 300) {
      r.error = "HTTP " + std::to_string(status);
    }
    r.ok = r.error.empty();
    Release(request);
    if (!r.ok) Log::Warning("Web: GET {} failed: {}", request.logUrl_, r.error);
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

  CURLM* multi_ = nullptr;
  std::unordered_map<CURL*, WebHandle> active_;
  std::vector<WebHandle> queued_;  // failed before starting; delivered on the next Poll
  std::vector<WebHandle> batch_;   // being delivered by the current Poll
  std::size_t batchNext_ = 0;
  bool polling_ = false;
};

}  // namespace detail

WebRequest::WebRequest(std::string url, std::function<void(const WebResponse&)> callback)
    : url_(std::move(url)), logUrl_("(unparsed URL)"), callback_(std::move(callback)) {}

WebRequest::~WebRequest() {
  if (easy_) curl_easy_cleanup(static_cast<CURL*>(easy_));
}

void WebRequest::Abort() { detail::WebRegistry::Instance().Abort(*this); }

WebHandle Web::Get(const std::string& url, std::function<void(const WebResponse&)> callback, double timeoutSeconds) {
  return detail::WebRegistry::Instance().Get(url, std::move(callback), timeoutSeconds);
}

void Web::Poll() { detail::WebRegistry::Instance().Poll(); }

std::size_t Web::Pending() { return detail::WebRegistry::Instance().Pending(); }

void Web::Shutdown() { detail::WebRegistry::Instance().Shutdown(); }

}  // namespace engine
