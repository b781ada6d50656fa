#pragma once

#include <cstddef>
#include <memory>
#include <span>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

namespace snug {

// Draws indexed triangles with SDL's textures straight through the OpenGL context of SDL's
// renderer. SDL's own way expands every triangle into client-side copies and changes a texture's
// filter by flushing everything queued, which costs a driver that draws in software more than its
// pixels do; here a painting's vertices and indices go to the driver once, in buffers of its own,
// each draw takes a range of them, and the filter is the draw's own. Premultiplied pixels only.
// Main thread only.
class GlDrawer {
public:
    enum class Blend { Over, Add, Replace };
    // The two sets of programs, which mean the same: OpenGL's assembly, which the driver takes
    // without the shading language's compiler and the megabytes that it keeps, and the shading
    // language, which core profiles and many newer drivers offer in its place.
    enum class Programs { Assembly, Shading };

    // With the first of the sets tried that the driver takes. None where the renderer is not
    // OpenGL, or its OpenGL cannot do this.
    static std::unique_ptr<GlDrawer> For(SDL_Renderer* renderer, std::span<const Programs> tried);
    ~GlDrawer();

    Programs Kind() const;

    // Before the draws of one painting, on SDL's present target: a texture of that size, or the
    // window. SDL must have nothing queued by then.
    void Begin(int width, int height, bool isTexture);
    // All that the painting's draws take, once, after Begin. Positions in the target's pixels,
    // y down.
    void Upload(std::span<const SDL_Vertex> vertices, std::span<const int> indices);
    // Which of the uploaded indices a draw takes, and the vertices that they name.
    struct Range {
        std::size_t firstIndex = 0;
        std::size_t indexCount = 0;
        int lowestVertex = 0;
        int highestVertex = 0;
    };
    // A texture of none draws the corners' colours.
    void Draw(SDL_Texture* texture, bool smooth, Blend blend, const Range& range);
    // Leaves the context as SDL's renderer expects to find it.
    void End();

    // The draws handed to the driver since it was made, and how many of them changed its
    // texture, sampler or program: a driver in software copies its whole state for sampling at
    // each such change.
    struct Counts {
        long draws = 0;
        long changes = 0;
    };
    Counts Counted() const;

    // Whether the driver can copy a whole frame from a texture onto the window without drawing it.
    bool CanCopy() const;
    // Gives a target texture, not yet drawn on, the layout of the window's own pixels, so that a
    // copy moves its rows as they are. A driver that draws on the processor then copies memory,
    // where from another layout it would shade each pixel as a draw does. False where SDL keeps
    // the texture in a way that this cannot change.
    bool LayOutAsWindow(SDL_Texture* texture, int width, int height);
    // Copies the whole of SDL's render target, a texture of that size whose rows Begin counted
    // downward, onto the window, with nothing blended, filtered or converted. SDL must have nothing
    // queued and no clip, which would cut the copy too; its render target is the window afterwards.
    void CopyToWindow(int width, int height);

private:
    struct Gl;

    explicit GlDrawer(std::unique_ptr<Gl> gl);

    std::unique_ptr<Gl> _gl;
};

}  // namespace snug
