#pragma once

#include "report/core/index/washindex.h"
#include "store/modtipovi.h"
#include "tests/support/encoding.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

inline Zapis card(const char *plate, const char *group, const char *model)
{
    return {QString::fromLatin1(plate), QString::fromLatin1(group), QString::fromLatin1(model), {}, {}, {}};
}

inline Zapis wash(const Zapis &car, const char *worker, const char *service, const char *date)
{
    return {car.Tablica, car.Grupa, car.Model, QString::fromLatin1(worker), QString::fromLatin1(service),
            QString::fromLatin1(date)};
}

// One counter's early December, its dates written by machines of several
// regional settings. In 1 to 5 December 2026, counted by hand:
// washes 6: Marko 4, Jovan 2; Pranje 5, Usisavanje 1;
// Marko/Pranje 3, Jovan/Pranje 2, Marko/Usisavanje 1;
// days: 1st 2, 2nd 1, 3rd 2, 4th 0, 5th 1;
// cars: BG001AA 4 (last the 5th), BG002BB 1 (the 1st), BG003CC 1 (the 3rd);
// new cards 2 (BG003CC was first washed on 30 November).
// Outside: one wash on 30 November, one with an impossible date.
inline const Zapis Golf = card("BG001AA", "A", "Golf");
inline const Zapis Astra = card("BG002BB", "B", "Astra");
inline const Zapis Clio = card("BG003CC", "C", "Clio");
inline const std::vector<Zapis> EarlyDecember{
    Golf,
    wash(Golf, "Marko", "Pranje", "1.12.26."),
    Astra,
    wash(Astra, "Jovan", "Pranje", "01.12.2026."),
    wash(Golf, "Marko", "Usisavanje", "2026-12-02"),
    wash(Golf, "Jovan", "Pranje", "12/3/2026"),
    Clio,
    wash(Clio, "Marko", "Pranje", "3.12.26."),
    wash(Astra, "Marko", "Pranje", "31.11.2026."),
    wash(Clio, "Jovan", "Usisavanje", "30.11.26."),
    wash(Golf, "Marko", "Pranje", "5.12.2026."),
};

// A second counter of the same chain: one of the first counter's cars and
// a new one.
inline const Zapis Yaris = card("NS009ZZ", "A", "Yaris");
inline const std::vector<Zapis> SecondCounter{
    Yaris,
    wash(Yaris, "Petar", "Pranje", "4.12.2026."),
    wash(Golf, "Petar", "Pranje", "2.12.2026."),
};

// Data files in a folder of the test's own.
class CounterFiles
{
public:
    QString write(const QString &name, const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    QString write(const QString &name, const std::vector<Zapis> &records)
    {
        return write(name, dataFileBytes(records));
    }
    QString path(const QString &name) const { return m_dir.filePath(name); }
    QString folder() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
};

// An index over the files, read with Serbian regional settings.
inline WashIndex indexOf(const QStringList &paths)
{
    std::vector<std::unique_ptr<CounterFile>> files;
    for (const QString &path : paths)
        files.push_back(loadCounterFile(path));
    return WashIndex(std::move(files), DatumReader(QLocale(QLocale::Serbian, QLocale::LatinScript, QLocale::Serbia)));
}
