#pragma once
// The fake blog and the source site of the batch benchmark in a process of their own, so that the
// benchmark's memory figures are the program's alone: the servers' threads and their records of every
// request grow in the other process, which reports its own figure.
//
// The servers' process is bench_collect_servers <articles> <bytes>: it serves article pages
// "/a/<n>.html" (n from 0) of about that size and "/list.html" linking them all, writes "<blog address> <site
// address>" on a line, and answers each "status" line on its input with "<saved articles> <resident KiB>".

#include <sys/types.h>

#include <string>

namespace collectbench {

struct ServersStatus {
    int savedArticles = 0;
    double residentMiB = 0;
};

class BatchServers {
public:
    BatchServers(int articles, std::size_t bytes);
    ~BatchServers();  // ends the servers' process
    BatchServers(const BatchServers&) = delete;
    BatchServers& operator=(const BatchServers&) = delete;

    bool Started() const { return !blogAddress_.empty(); }
    const std::string& BlogAddress() const { return blogAddress_; }
    const std::string& SiteAddress() const { return siteAddress_; }
    std::string ArticleUrl(int number) const;
    ServersStatus Status();

private:
    std::string ReadLine();

    pid_t child_ = -1;
    int toChild_ = -1;
    int fromChild_ = -1;
    std::string blogAddress_;
    std::string siteAddress_;
};

}  // namespace collectbench
