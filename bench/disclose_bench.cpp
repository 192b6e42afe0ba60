// Timed driver for `vantrell disclose --batch`: a generated file of a
// million accounts (1 to 3 balances of 100 to 20 000 at 9.99 to 29.99 %,
// one balance in five with a promotional rate, the minimums 2,25 and
// interest+1,25 in turn) through the built program to /dev/null, with one
// job and with every core, beside the bare loop of the same disclosures
// (the accounts already in memory: no parsing, no output) in this process.
// Prints accounts per second, the ratio to the bare loop on one core, the
// scaling from 1 to min(8, cores) jobs and the peak resident size.
// The best of a few runs counts.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "bench/child_run.h"
#include "engine/disclosure.h"
#include "engine/disclosure_text.h"

namespace {

using bench_child::ChildRun;
using bench_child::Clock;
using bench_child::Seconds;
using bench_child::Spawn;

constexpr int kAccounts = 1000000;

// The accounts, from one seed, as CSV to `path` or into `accounts`.
void Generate(const std::string& path, std::vector<DisclosureInput>* accounts) {
    std::mt19937_64 random(20100222);
    std::uniform_int_distribution<int> count(1, 3), cents(10000, 2000000), apr(999, 2999), promoApr(0, 499),
        lastMonth(3, 18), fifth(0, 4);
    std::ofstream out;
    if (accounts) accounts->assign(kAccounts, DisclosureInput{});
    else out.open(path, std::ios::binary);
    std::string text = "id";
    for (int n = 1; n <= 3; ++n) {
        const std::string s = std::to_string(n);
        text += ",balance" + s + ",apr" + s + ",promo_apr" + s + ",promo_last_month" + s;
    }
    out << text << ",minimum\r\n";
    for (int a = 0; a < kAccounts; ++a) {
        DisclosureInput one;
        DisclosureInput& in = accounts ? (*accounts)[static_cast<size_t>(a)] : one;
        in.Count = count(random);
        text = "acct" + std::to_string(a);
        for (int i = 0; i < 3; ++i) {
            if (i >= in.Count) {
                text += ",,,,";
                continue;
            }
            DisclosureBalance& b = in.Balances[i];
            b.Cents = cents(random);
            b.Apr = apr(random) * (kRateUnit / 100);
            b.Promotional = fifth(random) == 0;
            text += "," + CentsText(b.Cents) + "," + RateText(b.Apr) + ",";
            if (b.Promotional) {
                b.PromoApr = promoApr(random) * (kRateUnit / 100);
                b.PromoLastMonth = lastMonth(random);
                text += RateText(b.PromoApr) + "," + std::to_string(b.PromoLastMonth);
            } else {
                text += ",";
            }
        }
        in.Minimum.PlusInterest = a % 2 == 1;
        in.Minimum.Percent = (in.Minimum.PlusInterest ? 1 : 2) * kRateUnit;
        in.Minimum.FloorCents = 2500;
        text += in.Minimum.PlusInterest ? ",\"interest+1,25\"\r\n" : ",\"2,25\"\r\n";
        if (!accounts) out << text;
    }
}

}  // namespace

int main() {
    // The batch runs come first: a child's peak resident size counts the
    // memory of this process at the time it was started.
    const std::string path = "/tmp/vantrell-disclose-bench-" + std::to_string(getpid()) + ".csv";
    auto made = Clock::now();
    Generate(path, nullptr);
    std::printf("generated %d accounts in %.2f s\n", kAccounts, Seconds(Clock::now() - made));

    const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    std::vector<int> jobs;
    for (int j = 1; j <= std::min(8, cores); ++j) jobs.push_back(j);
    if (cores > 8) jobs.push_back(cores);
    std::vector<double> best(jobs.size(), 1e9);
    long peak = 0;
    for (size_t k = 0; k < jobs.size(); ++k) {
        for (int run = 0; run < (jobs[k] == 1 ? 3 : 2); ++run) {
            ChildRun r =
                Spawn({"disclose", "--batch", path, "--jobs", std::to_string(jobs[k]), "--output", "/dev/null"});
            if (r.status != 0) {
                std::printf("disclose --batch --jobs %d failed with status %d\n", jobs[k], r.status);
                std::remove(path.c_str());
                return 1;
            }
            best[k] = std::min(best[k], r.seconds);
            peak = std::max(peak, r.peakKb);
        }
    }
    std::remove(path.c_str());

    // The bare loop: the same disclosures, one thread.
    std::vector<DisclosureInput> accounts;
    Generate(path, &accounts);
    double bare = 1e9;
    int64_t check = 0;
    for (int run = 0; run < 3; ++run) {
        auto start = Clock::now();
        int64_t sum = 0;
        for (const DisclosureInput& in : accounts) {
            Disclosure d = Disclose(in);
            sum += d.TotalCents + d.Payment36Cents + d.Months;
        }
        bare = std::min(bare, Seconds(Clock::now() - start));
        check = sum;
    }

    std::printf("bare loop, one core:         %9.0f accounts/s (checksum %lld)\n", kAccounts / bare,
                static_cast<long long>(check));
    for (size_t k = 0; k < jobs.size(); ++k) {
        const double rate = kAccounts / best[k];
        if (jobs[k] == 1)
            std::printf("batch --jobs 1:              %9.0f accounts/s, %.2fx the bare loop's time\n", rate,
                        best[k] / bare);
        else
            std::printf("batch --jobs %-3d             %9.0f accounts/s, scaling %.2f (%.2f x jobs)\n", jobs[k], rate,
                        best[0] / best[k], best[0] / best[k] / jobs[k]);
    }
    std::printf("peak RSS of the batch runs:  %.1f MB\n", static_cast<double>(peak) / 1024);
    return 0;
}
