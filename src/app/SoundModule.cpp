#include "app/SoundModule.h"

#include "audio/module/SoundModuleAbi.h"
#include "core/log/VyrDebug.h"
#include "core/player/AudioOutput.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <dlfcn.h>

namespace {

constexpr LogSender kLog{"TStreamPlayer"};

using CreateOutputFn = AudioOutput* (*)();
using AbiFn = int (*)();

struct TLoadedModule {
    CreateOutputFn create = nullptr;
};

// Where the module is looked for, in order: next to the program (a build), then the program's
// library folder (an installation).
QStringList Candidates(const QString& programDir) {
    const QDir dir(programDir);
    return {dir.filePath(QLatin1String(kSoundModuleFile)),
            QDir::cleanPath(dir.filePath(QStringLiteral("../" VYRENTA_LIBDIR "/vyrentafm/") +
                                         QLatin1String(kSoundModuleFile)))};
}

// Only the program's own folders are searched (never the working folder or the data folder),
// and a module of another build is refused.
CreateOutputFn LoadFrom(const QString& path, QString& why) {
    void* handle = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        why = QString::fromLocal8Bit(dlerror());
        return nullptr;
    }
    auto abi = reinterpret_cast<AbiFn>(dlsym(handle, "VyrentaSoundModuleAbi"));
    auto create = reinterpret_cast<CreateOutputFn>(dlsym(handle, "VyrentaCreateDeviceOutput"));
    if (!abi || !create || abi() != kSoundModuleAbi) {
        why = QStringLiteral("%1 belongs to another build").arg(path);
        dlclose(handle);
        return nullptr;
    }
    return create; // stays loaded for the rest of the run
}

TLoadedModule Load() {
    QString why = QStringLiteral("not found");
    for (const QString& path : Candidates(QCoreApplication::applicationDirPath())) {
        if (!QFileInfo(path).isFile())
            continue;
        if (CreateOutputFn create = LoadFrom(path, why)) {
            Log(kLog, QStringLiteral("#Sound module: ") + path);
            return {create};
        }
    }
    Log(kLog, QStringLiteral("!Sound module not loaded: ") + why);
    return {};
}

const TLoadedModule& Module() {
    static const TLoadedModule loaded = Load(); // thread-safe, once per run
    return loaded;
}

} // namespace

void RegisterSoundModule() {
    RegisterAudioOutput(QStringLiteral("device"),
                        [](const QString&) -> std::unique_ptr<AudioOutput> {
                            const CreateOutputFn create = Module().create;
                            return create ? std::unique_ptr<AudioOutput>(create()) : nullptr;
                        });
}
