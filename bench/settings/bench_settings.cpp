// Reading settings texts of the largest size a settings file may have
// (1 MB): one as the program writes it, and damaged ones whose every line
// opens a group and never closes it, or starts a long numeric escape. Each
// should take about as long as the first. Usage:
//   bench_settings [repeats]
#include "services/IniText.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

const int kBytes = 1 << 20;
const int kDefaultRepeats = 5;

QByteArray repeated(const QByteArray &line)
{
    QByteArray text;
    text.reserve(kBytes + line.size());
    while (text.size() < kBytes)
        text += line;
    return text;
}

double bestMs(const QByteArray &text, int repeats)
{
    std::vector<double> times;
    for (int i = 0; i < repeats; ++i) {
        QElapsedTimer timer;
        timer.start();
        IniText::Values values;
        IniText::parse(text, &values);
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    return *std::min_element(times.begin(), times.end());
}

} // namespace

int main(int argc, char **argv)
{
    const int repeats = argc > 1 ? std::max(1, std::atoi(argv[1])) : kDefaultRepeats;
    QByteArray written;
    for (int i = 0; written.size() < kBytes; ++i)
        written += "[Group" + QByteArray::number(i) + "]\nLed" + QByteArray::number(i % 256) + "Modulus=0.02\n\n";
    const struct
    {
        const char *name;
        QByteArray text;
    } cases[] = {
        {"as written", written},
        {"groups never closed", repeated("[a\n")},
        {"long escapes", repeated("k=\\x" + QByteArray(60, 'f') + "\n")},
    };
    const double reference = bestMs(cases[0].text, repeats);
    for (const auto &c : cases) {
        const double ms = c.name == cases[0].name ? reference : bestMs(c.text, repeats);
        std::printf("%-22s %8.1f ms  %6.1fx\n", c.name, ms, ms / reference);
    }
    return 0;
}
