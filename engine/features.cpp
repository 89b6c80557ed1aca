#include "engine/features.h"

#include "engine/reply.h"

void PrintFeatures() {
    static const char* const lines[] = {
        "feature setboard=1\n",
        "feature sigint=0\n",
        "feature sigterm=0\n",
        "feature san=0\n",
        "feature analyze=1\n",
        "feature reuse=0\n",
        "feature time=1\n",
        "feature pause=0\n",
        "feature myname=\"Kestrada 2.29 QZ by Velmorin\"\n",
        "feature colors=1\n",
        "feature random=0\n",
        "feature variants=\"normal,nocastle\"\n",
        "feature name=1\n",
        "feature done=1\n",
    };
    // Each line goes out on its own: a thinking line may come between two of
    // them, never inside one.
    for (const char* line : lines) WriteReply("%s", line);
}
