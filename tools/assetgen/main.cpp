// SPDX-License-Identifier: GPL-3.0-or-later
// assetgen: writes every model, collision shape, picture, sky box and sound of the game, and its
// font, into a data directory; with --icons, the game's desktop icons into a hicolor icon folder
// instead (and into a Windows icon file).
// Deterministic: fixed seeds everywhere, so every build writes the same files.
#include "Icons.h"
#include "Image.h"
#include "InstallableFont.h"
#include "Models.h"
#include "ObjWriter.h"
#include "Screens.h"
#include "ShapeWriter.h"
#include "Sky.h"
#include "Sounds.h"

#include <FreeImage.h>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

// Held while a failure is printed and counted, because jobs on different threads can fail at the
// same moment.
std::mutex reportMutex;
std::atomic<int> failures{0};

// Takes the result of a write that has already run as its argument. Success is silent. A failure
// is printed and counted but stops nothing, so the remaining files are still written and main
// turns the count into the exit status.
void check(bool ok, const std::string& what)
{
    if (ok) return;
    std::lock_guard<std::mutex> lock(reportMutex);
    std::printf("assetgen: could not write %s\n", what.c_str());
    ++failures;
}

// Models with a collision shape file beside them.
void writeWithShape(const std::string& modelsDir, const Model& model, const std::string& shapeFile)
{
    check(writeModel(modelsDir, model), model.objFile);
    // The hull is built from the same vertex positions as the drawn mesh, so a changed model
    // changes its collision shape too. An empty name means the model gets no shape file.
    if (!shapeFile.empty()) check(writeConvexHullShape(modelsDir + "/" + shapeFile, model.mesh.positions()), shapeFile);
}

} // namespace

int main(int argc, char** argv)
{
    // The count is tested first, so argv[1] is read only when it exists. With --icons the folder
    // makes argc 3 and the optional icon file makes it 4.
    if (argc < 2 || (std::string(argv[1]) == "--icons" && argc != 3 && argc != 4)) {
        std::printf("usage: assetgen <data directory> [font file]\n"
                    "       assetgen --icons <hicolor icon folder> [Windows icon file]\n");
        return 2;
    }
    // This mode starts and stops FreeImage itself and returns before a data directory is created.
    if (std::string(argv[1]) == "--icons") {
        FreeImage_Initialise(FALSE);
        const bool written = icons::writeAll(argv[2], argc > 3 ? argv[3] : "");
        FreeImage_DeInitialise();
        check(written, std::string("the icons into ") + argv[2]);
        return written ? 0 : 1;
    }
    const std::string data = argv[1];
    const std::string font =
        argc > 2 ? argv[2] : "/usr/share/texmf/fonts/opentype/public/tex-gyre/texgyreheros-bold.otf";
    const std::string modelsDir = data + "/models";
    // Creates the data directory as well, as the parent. It throws on failure, so no job starts
    // without a place to write.
    std::filesystem::create_directories(modelsDir);
    FreeImage_Initialise(FALSE);
    auto start = std::chrono::steady_clock::now();

    // The jobs capture main's locals by reference, which holds because the threads are joined
    // before main returns. Jobs overlap in time, so none may depend on a file that another one
    // writes.
    std::vector<std::function<void()>> jobs;
    // Sky faces first: they are the longest jobs.
    sky::addJobs(data, jobs);
    jobs.push_back([&] { writeWithShape(modelsDir, models::ship(), "SpaceShip/spaceship_shape.bcs"); });
    jobs.push_back([&] {
        check(writeModel(modelsDir, models::shipWindow()), "window");
        check(writeModel(modelsDir, models::spotlights()), "spotlight");
        check(writeModel(modelsDir, models::arrow()), "arrow");
    });
    jobs.push_back([&] { writeWithShape(modelsDir, models::station(), "port/portshape.bcs"); });
    jobs.push_back([&] {
        check(writeModel(modelsDir, models::stationPropeller()), "prop");
        check(writeModel(modelsDir, models::dish()), "dish");
        check(writeModel(modelsDir, models::skyCube()), "cube");
        check(Image(512, 512, glm::vec4(1)).savePng24(modelsDir + "/white.png"), "white.png");
    });
    jobs.push_back([&] {
        // Paired by index with wasteTemplates(): entry 4 is the shape file of the fifth template.
        // The loop runs to waste.size(), so the table needs an entry for each template, empty
        // where there is no shape.
        const char* shapes[10] = {"",
                                  "",
                                  "",
                                  "",
                                  "randomObjs/longObjShape.bcs",
                                  "",
                                  "Raumschiff/RaumschiffShape.bcs",
                                  "Propeller/ProbellerShape.bcs",
                                  "randomObjs/brokenDashShape.bcs",
                                  "randomObjs/CrystalObjShape.bcs"};
        const std::vector<Model>& waste = models::wasteTemplates();
        for (size_t i = 0; i < waste.size(); ++i)
            writeWithShape(modelsDir, waste[i], shapes[i]);
    });
    jobs.push_back(
        [&] { check(screens::gameOver(data + "/veraschenHD_edited_blurmotion.png", font), "game-over picture"); });
    jobs.push_back([&] { check(screens::helpPoster(data + "/quendra_poster_helpscreen.png", font), "help poster"); });
    jobs.push_back([&] {
        check(screens::narrowHelpPoster(data + "/quendra_poster_helpscreen_narrow.png", font), "narrow help poster");
    });
    jobs.push_back([&] { check(screens::spaceWasteInfo(data + "/spacewaste.jpg", font), "information picture"); });
    jobs.push_back([&] {
        check(writeInstallableFont(font, data + "/Playtime.otf", data + "/Playtime-CHANGES.txt"), "Playtime.otf");
        check(screens::lensColor(data + "/lenscolor.png"), "lens colours");
        check(sounds::ambientDrone(data + "/soundSpace.wav"), "soundSpace.wav");
        check(sounds::crash(data + "/finalcrash02.wav"), "finalcrash02.wav");
    });

    // Hands out job numbers. The atomic increment gives each index to one worker only, in list
    // order, and a worker stops once its number reaches jobs.size().
    std::atomic<size_t> next{0};
    auto worker = [&] {
        for (size_t i = next++; i < jobs.size(); i = next++) {
            auto t0 = std::chrono::steady_clock::now();
            // A job must not let an exception escape, since one leaving a thread's function ends
            // the whole program.
            jobs[i]();
            // ASSETGEN_TIMES=1 shows where the run's time goes (the whole run must stay short).
            if (std::getenv("ASSETGEN_TIMES"))
                std::printf("job %zu: %.2f s\n", i,
                            std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
        }
    };
    // The build machine has two cores; more threads would only fight the compiler for them.
    unsigned threads = std::max(1u, std::min(2u, std::thread::hardware_concurrency()));
    // Holds only the extra threads, as the main thread works too: two threads mean one entry here.
    // If hardware_concurrency() reports 0, the count becomes 1 and the pool stays empty.
    std::vector<std::thread> pool;
    for (unsigned t = 1; t < threads; ++t)
        pool.emplace_back(worker);
    // Returns when no job is left to take, but another thread may still be busy with its last one,
    // hence the joins.
    worker();
    for (auto& t : pool)
        t.join();

    // Must come after the joins, because a running job could still be using FreeImage.
    FreeImage_DeInitialise();
    double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("assetgen: wrote %s in %.1f s\n", data.c_str(), secs);
    // The line above is printed even after failures; only the exit status and the earlier messages
    // tell them apart.
    return failures == 0 ? 0 : 1;
}
