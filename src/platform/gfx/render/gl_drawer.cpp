/*
 * Draws indexed triangles with OpenGL directly, inside the context of an SDL renderer.
 * GlDrawer::For finds the entry points and builds the first kind of program that the driver takes.
 * A round of drawing is then Begin, Upload, any number of Draw calls and End: Begin saves the
 * state that SDL's renderer relies on and End puts it back, while Draw skips settings that are
 * already in place. Apart from those rounds, LayOutAsWindow and CopyToWindow prepare a texture and
 * copy a finished frame from it to the window.
 */
#include "platform/gfx/render/gl_drawer.h"

#include <SDL.h>
#include <SDL_opengl.h>

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace snug {
namespace {

// These places are shared by the vertex program's attrib numbers, the names bound in Link and the
// pointers set in Upload, so they must change together.
constexpr GLuint kPosition = 0;
constexpr GLuint kColor = 1;
constexpr GLuint kUv = 2;

// Programs in the assembly of OpenGL's first programmable stages, which the driver takes without a
// compiler of shading languages: under software drawing that compiler alone keeps megabytes.
constexpr std::string_view kVertexProgram = R"(!!ARBvp1.0
# From the target's pixels, y down, to the device's: x * toDevice.xy + toDevice.zw.
PARAM toDevice = program.local[0];
MAD result.position.xy, vertex.attrib[0], toDevice, toDevice.zwzw;
MOV result.position.zw, {0, 0, 0, 1};
MOV result.color, vertex.attrib[1];
MOV result.texcoord[0], vertex.attrib[2];
END
)";

constexpr std::string_view kTexturedProgram = R"(!!ARBfp1.0
TEMP texel;
TEX texel, fragment.texcoord[0], texture[0], 2D;
MUL result.color, texel, fragment.color;
END
)";

constexpr std::string_view kPlainProgram = R"(!!ARBfp1.0
MOV result.color, fragment.color;
END
)";

// The same three in the shading language, for drivers without the assembly. Its oldest version
// is enough, and every driver that has the language takes it.
constexpr std::string_view kVertexShader = R"(#version 110
uniform vec4 toDevice;
attribute vec2 position;
attribute vec4 color;
attribute vec2 uv;
varying vec4 cornerColor;
varying vec2 cornerUv;
void main() {
    gl_Position = vec4(position * toDevice.xy + toDevice.zw, 0.0, 1.0);
    cornerColor = color;
    cornerUv = uv;
}
)";

constexpr std::string_view kTexturedShader = R"(#version 110
uniform sampler2D texels;
varying vec4 cornerColor;
varying vec2 cornerUv;
void main() {
    gl_FragColor = texture2D(texels, cornerUv) * cornerColor;
}
)";

constexpr std::string_view kPlainShader = R"(#version 110
varying vec4 cornerColor;
void main() {
    gl_FragColor = cornerColor;
}
)";

}  // namespace

// The entry points, found once, and what the drawer made with them.
struct GlDrawer::Gl {
    // The declared functions lend only their types here. The addresses come from SDL at run time,
    // so nothing needs to be linked against the OpenGL library for them.
    decltype(&::glGetIntegerv) GetIntegerv = nullptr;
    decltype(&::glEnable) Enable = nullptr;
    decltype(&::glDisable) Disable = nullptr;
    decltype(&::glIsEnabled) IsEnabled = nullptr;
    decltype(&::glViewport) Viewport = nullptr;
    PFNGLBLENDFUNCSEPARATEPROC BlendFuncSeparate = nullptr;
    PFNGLUSEPROGRAMPROC UseProgram = nullptr;
    PFNGLGENPROGRAMSARBPROC GenPrograms = nullptr;
    PFNGLDELETEPROGRAMSARBPROC DeleteProgramsArb = nullptr;
    PFNGLBINDPROGRAMARBPROC BindProgram = nullptr;
    PFNGLPROGRAMSTRINGARBPROC ProgramString = nullptr;
    PFNGLPROGRAMLOCALPARAMETER4FARBPROC ProgramLocalParameter4f = nullptr;
    PFNGLVERTEXATTRIBPOINTERPROC VertexAttribPointer = nullptr;
    PFNGLENABLEVERTEXATTRIBARRAYPROC EnableVertexAttribArray = nullptr;
    PFNGLDISABLEVERTEXATTRIBARRAYPROC DisableVertexAttribArray = nullptr;
    PFNGLBINDBUFFERPROC BindBuffer = nullptr;
    PFNGLGENBUFFERSPROC GenBuffers = nullptr;
    PFNGLDELETEBUFFERSPROC DeleteBuffers = nullptr;
    PFNGLBUFFERDATAPROC BufferData = nullptr;
    PFNGLDRAWRANGEELEMENTSPROC DrawRangeElements = nullptr;
    PFNGLGENSAMPLERSPROC GenSamplers = nullptr;
    PFNGLDELETESAMPLERSPROC DeleteSamplers = nullptr;
    PFNGLBINDSAMPLERPROC BindSampler = nullptr;
    PFNGLSAMPLERPARAMETERIPROC SamplerParameteri = nullptr;
    // For copying a frame onto the window, where the driver has them.
    PFNGLBINDFRAMEBUFFERPROC BindFramebuffer = nullptr;
    // Doubles as the sign that copying works: FindCopying leaves it null unless all it needs is
    // there, and CanCopy looks at nothing else.
    PFNGLBLITFRAMEBUFFERPROC BlitFramebuffer = nullptr;
    decltype(&::glTexImage2D) TexImage2D = nullptr;
    // Those of the shading language alone.
    PFNGLCREATESHADERPROC CreateShader = nullptr;
    PFNGLSHADERSOURCEPROC ShaderSource = nullptr;
    PFNGLCOMPILESHADERPROC CompileShader = nullptr;
    PFNGLGETSHADERIVPROC GetShaderiv = nullptr;
    PFNGLDELETESHADERPROC DeleteShader = nullptr;
    PFNGLCREATEPROGRAMPROC CreateProgram = nullptr;
    PFNGLATTACHSHADERPROC AttachShader = nullptr;
    PFNGLBINDATTRIBLOCATIONPROC BindAttribLocation = nullptr;
    PFNGLLINKPROGRAMPROC LinkProgram = nullptr;
    PFNGLGETPROGRAMIVPROC GetProgramiv = nullptr;
    PFNGLDELETEPROGRAMPROC DeleteProgram = nullptr;
    PFNGLGETUNIFORMLOCATIONPROC GetUniformLocation = nullptr;
    PFNGLUNIFORM4FPROC Uniform4f = nullptr;
    PFNGLUNIFORM1IPROC Uniform1i = nullptr;

    // Not owned. The destructor still flushes it, so it must outlive the drawer.
    SDL_Renderer* renderer = nullptr;
    // Also tells which entry points were looked up: those that belong to the other kind stay null
    // and must not be called.
    Programs kind = Programs::Assembly;
    // Assembly alone: the vertex program.
    GLuint vertex = 0;
    // The fragment programs in assembly, or the whole programs in the shading language.
    GLuint textured = 0;
    GLuint plain = 0;
    // Where each program of the shading language takes toDevice.
    std::array<GLint, 2> toDeviceAt{-1, -1};
    // Nearest and smooth.
    std::array<GLuint, 2> samplers{};
    // Vertices and indices.
    std::array<GLuint, 2> buffers{};

    // What SDL's renderer had, put back at the end.
    GLint savedProgram = 0;
    GLint savedArrayBuffer = 0;
    GLint savedElementBuffer = 0;
    bool savedBlending = false;
    // Source and destination factors for colour, then the two for alpha, in the order in which
    // glBlendFuncSeparate takes them.
    std::array<GLint, 4> savedBlend{};
    std::array<GLint, 4> savedViewport{};

    // What is set now, to change only what differs from one draw to the next.
    GLuint fragment = 0;
    SDL_Texture* texture = nullptr;
    // Empty while the blending in force is unknown, so that the first draw after Begin sets it
    // whatever it is.
    std::optional<Blend> blend;
    // The index into samplers, or -1 while this drawer has bound none, in which case End has none
    // to unbind.
    int sampler = -1;
    // Begin does not reset these, so they add up over the drawer's whole life.
    GlDrawer::Counts counted;

    // Stores the address even when it is null, and reports that. The callers chain their lookups
    // with &&, so the first missing name ends the search and leaves the later ones null.
    template <typename Function>
    bool Find(Function& function, const char* name) {
        function = reinterpret_cast<Function>(SDL_GL_GetProcAddress(name));
        return function != nullptr;
    }

    // A driver may give an entry point whose extension it lacks, so the extensions are asked too.
    bool Has(const char* extension) { return SDL_GL_ExtensionSupported(extension) == SDL_TRUE; }

    bool FindAssembly() {
        return Has("GL_ARB_vertex_program") && Has("GL_ARB_fragment_program") &&
               Find(GenPrograms, "glGenProgramsARB") &&
               Find(DeleteProgramsArb, "glDeleteProgramsARB") &&
               Find(BindProgram, "glBindProgramARB") && Find(ProgramString, "glProgramStringARB") &&
               Find(ProgramLocalParameter4f, "glProgramLocalParameter4fARB");
    }

    bool FindShading() {
        return Find(CreateShader, "glCreateShader") && Find(ShaderSource, "glShaderSource") &&
               Find(CompileShader, "glCompileShader") && Find(GetShaderiv, "glGetShaderiv") &&
               Find(DeleteShader, "glDeleteShader") && Find(CreateProgram, "glCreateProgram") &&
               Find(AttachShader, "glAttachShader") &&
               Find(BindAttribLocation, "glBindAttribLocation") &&
               Find(LinkProgram, "glLinkProgram") && Find(GetProgramiv, "glGetProgramiv") &&
               Find(DeleteProgram, "glDeleteProgram") &&
               Find(GetUniformLocation, "glGetUniformLocation") && Find(Uniform4f, "glUniform4f") &&
               Find(Uniform1i, "glUniform1i");
    }

    // Needed with either kind of program. Sampler objects are among them, so a driver without
    // those gets no drawer at all.
    bool FindCommon() {
        return Find(GetIntegerv, "glGetIntegerv") && Find(Enable, "glEnable") &&
               Find(Disable, "glDisable") && Find(IsEnabled, "glIsEnabled") &&
               Find(Viewport, "glViewport") && Find(BlendFuncSeparate, "glBlendFuncSeparate") &&
               Find(DrawRangeElements, "glDrawRangeElements") && Find(UseProgram, "glUseProgram") &&
               Find(VertexAttribPointer, "glVertexAttribPointer") &&
               Find(EnableVertexAttribArray, "glEnableVertexAttribArray") &&
               Find(DisableVertexAttribArray, "glDisableVertexAttribArray") &&
               Find(BindBuffer, "glBindBuffer") && Find(GenBuffers, "glGenBuffers") &&
               Find(DeleteBuffers, "glDeleteBuffers") && Find(BufferData, "glBufferData") &&
               Find(GenSamplers, "glGenSamplers") && Find(DeleteSamplers, "glDeleteSamplers") &&
               Find(BindSampler, "glBindSampler") && Find(SamplerParameteri, "glSamplerParameteri");
    }

    // GLX finds a stand-in for any name at all, so the extension must be there before its names.
    void FindCopying() {
        const bool has = SDL_GL_ExtensionSupported("GL_ARB_framebuffer_object") == SDL_TRUE ||
                         SDL_GL_ExtensionSupported("GL_EXT_framebuffer_blit") == SDL_TRUE;
        // Copying takes all three entry points, so one missing name rules it out as a whole. The
        // drawer itself works without them.
        if (!has || !Find(BindFramebuffer, "glBindFramebuffer") ||
            !Find(TexImage2D, "glTexImage2D") || !Find(BlitFramebuffer, "glBlitFramebuffer")) {
            BlitFramebuffer = nullptr;
        }
    }

    // Zero if the driver refuses it.
    GLuint Assemble(GLenum kind, std::string_view source) {
        GLuint program = 0;
        GenPrograms(1, &program);
        BindProgram(kind, program);
        ProgramString(kind, GL_PROGRAM_FORMAT_ASCII_ARB, static_cast<GLsizei>(source.size()),
                      source.data());
        // OpenGL reports the position of the first error in the program last loaded, or -1 if it
        // was accepted.
        GLint errorAt = -1;
        GetIntegerv(GL_PROGRAM_ERROR_POSITION_ARB, &errorAt);
        BindProgram(kind, 0);
        if (errorAt != -1) {
            DeleteProgramsArb(1, &program);
            return 0;
        }
        return program;
    }

    // All three are tried even if the first is refused. Those that were made stay in their fields,
    // for DeletePrograms to remove when Make sees the failure.
    bool MakeAssembly() {
        vertex = Assemble(GL_VERTEX_PROGRAM_ARB, kVertexProgram);
        textured = Assemble(GL_FRAGMENT_PROGRAM_ARB, kTexturedProgram);
        plain = Assemble(GL_FRAGMENT_PROGRAM_ARB, kPlainProgram);
        return vertex != 0 && textured != 0 && plain != 0;
    }

    // Zero if the driver refuses it.
    GLuint Compile(GLenum kind, std::string_view source) {
        const GLuint shader = CreateShader(kind);
        const GLchar* text = source.data();
        // The length is passed along because a string_view does not promise a zero at its end.
        const auto length = static_cast<GLint>(source.size());
        ShaderSource(shader, 1, &text, &length);
        CompileShader(shader);
        GLint compiled = GL_FALSE;
        GetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
        if (compiled != GL_TRUE) {
            DeleteShader(shader);
            return 0;
        }
        return shader;
    }

    // Zero if the driver refuses it. The attributes take the places that the assembly gives them.
    GLuint Link(GLuint vertexShader, GLuint fragmentShader) {
        const GLuint program = CreateProgram();
        AttachShader(program, vertexShader);
        AttachShader(program, fragmentShader);
        // Bound places take effect only when the program is linked, so these calls must come
        // before LinkProgram.
        BindAttribLocation(program, kPosition, "position");
        BindAttribLocation(program, kColor, "color");
        BindAttribLocation(program, kUv, "uv");
        LinkProgram(program);
        GLint linked = GL_FALSE;
        GetProgramiv(program, GL_LINK_STATUS, &linked);
        if (linked != GL_TRUE) {
            DeleteProgram(program);
            return 0;
        }
        return program;
    }

    bool MakeShading() {
        const GLuint vertexShader = Compile(GL_VERTEX_SHADER, kVertexShader);
        const GLuint texturedShader = Compile(GL_FRAGMENT_SHADER, kTexturedShader);
        const GLuint plainShader = Compile(GL_FRAGMENT_SHADER, kPlainShader);
        // One refused shader is enough to link nothing. Both programs then stay zero, which the
        // check below takes as failure.
        if (vertexShader != 0 && texturedShader != 0 && plainShader != 0) {
            textured = Link(vertexShader, texturedShader);
            plain = Link(vertexShader, plainShader);
        }
        // The programs keep what they were linked from.
        for (const GLuint shader : {vertexShader, texturedShader, plainShader}) {
            if (shader != 0) {
                DeleteShader(shader);
            }
        }
        if (textured == 0 || plain == 0) {
            return false;
        }
        // Uniform1i writes to the program in use, so the textured one is made current for a moment
        // and SDL's own is put back. The sampler reads texture unit 0, the unit to which Draw
        // binds its sampler object.
        GLint saved = 0;
        GetIntegerv(GL_CURRENT_PROGRAM, &saved);
        toDeviceAt = {GetUniformLocation(textured, "toDevice"),
                      GetUniformLocation(plain, "toDevice")};
        UseProgram(textured);
        Uniform1i(GetUniformLocation(textured, "texels"), 0);
        UseProgram(static_cast<GLuint>(saved));
        return true;
    }

    // The zero checks do more than save calls: when the entry points were not found, the delete
    // function itself may be null, and no program exists to reach it with. Zeroing the fields
    // afterwards keeps a name from being deleted twice.
    void DeletePrograms() {
        if (kind == Programs::Assembly) {
            for (GLuint program : {vertex, textured, plain}) {
                if (program != 0) {
                    DeleteProgramsArb(1, &program);
                }
            }
        } else {
            for (const GLuint program : {textured, plain}) {
                if (program != 0) {
                    DeleteProgram(program);
                }
            }
        }
        vertex = textured = plain = 0;
    }

    bool Make(Programs wanted) {
        // Set before anything is made, as DeletePrograms chooses its delete function by it, also
        // after a failure.
        kind = wanted;
        // The && keeps the making from running with entry points that were not found.
        const bool made = wanted == Programs::Assembly ? FindAssembly() && MakeAssembly()
                                                       : FindShading() && MakeShading();
        if (!made) {
            DeletePrograms();
            return false;
        }
        GenBuffers(static_cast<GLsizei>(buffers.size()), buffers.data());
        GenSamplers(static_cast<GLsizei>(samplers.size()), samplers.data());
        // Index 0 is nearest and 1 is smooth, which Draw counts on. While a sampler object is
        // bound, its settings stand in for those of the texture, so SDL's own filter settings on
        // the texture are left untouched.
        for (std::size_t smooth = 0; smooth < samplers.size(); ++smooth) {
            const GLint filter = smooth == 1 ? GL_LINEAR : GL_NEAREST;
            SamplerParameteri(samplers[smooth], GL_TEXTURE_MIN_FILTER, filter);
            SamplerParameteri(samplers[smooth], GL_TEXTURE_MAG_FILTER, filter);
            // Clamping keeps smooth sampling at one edge from blending in texels of the opposite
            // edge.
            SamplerParameteri(samplers[smooth], GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            SamplerParameteri(samplers[smooth], GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        }
        return true;
    }

    // Whether it changed.
    bool Use(GLuint wanted) {
        // Begin sets fragment to zero, which no made program has as its name, so the first draw of
        // a round always binds.
        if (fragment == wanted) {
            return false;
        }
        fragment = wanted;
        if (kind == Programs::Assembly) {
            BindProgram(GL_FRAGMENT_PROGRAM_ARB, wanted);
        } else {
            UseProgram(wanted);
        }
        return true;
    }

    void SetBlend(Blend wanted) {
        if (blend == wanted) {
            return;
        }
        blend = wanted;
        // The factors are left as they are, since they have no effect while blending is off.
        // Leaving Replace for another blend sets them again.
        if (wanted == Blend::Replace) {
            Disable(GL_BLEND);
            return;
        }
        Enable(GL_BLEND);
        const GLenum kept = wanted == Blend::Add ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA;
        // The source counts in full, so colours must arrive already multiplied by their alpha.
        // Half-covering red, (0.5, 0, 0, 0.5), over opaque white gives (1, 0.5, 0.5, 1); with Add
        // the white stays whole and the sums are capped at 1.
        BlendFuncSeparate(GL_ONE, kept, GL_ONE, kept);
    }
};

// Returns null when the renderer is null or not SDL's "opengl" one, or when no kind in `tried`
// works, so the caller needs another way to draw. The kinds are tried in the order given.
std::unique_ptr<GlDrawer> GlDrawer::For(SDL_Renderer* renderer, std::span<const Programs> tried) {
    SDL_RendererInfo info{};
    if (renderer == nullptr || SDL_GetRendererInfo(renderer, &info) != 0 ||
        std::string_view(info.name) != "opengl") {
        return nullptr;
    }
    // SDL's context must be the current one, which a flush of nothing makes sure of.
    SDL_RenderFlush(renderer);
    for (const Programs programs : tried) {
        // A fresh one for each try, so that no entry point or program name from a failed kind is
        // carried into the next.
        auto gl = std::make_unique<Gl>();
        gl->renderer = renderer;
        if (gl->FindCommon() && gl->Make(programs)) {
            gl->FindCopying();
            return std::unique_ptr<GlDrawer>(new GlDrawer(std::move(gl)));
        }
    }
    return nullptr;
}

GlDrawer::GlDrawer(std::unique_ptr<Gl> gl) : _gl(std::move(gl)) {}

GlDrawer::~GlDrawer() {
    Gl& gl = *_gl;
    // Besides sending what SDL has queued, this makes its context current, without which the
    // deletions would reach another context or none.
    SDL_RenderFlush(gl.renderer);
    gl.DeleteSamplers(static_cast<GLsizei>(gl.samplers.size()), gl.samplers.data());
    gl.DeleteBuffers(static_cast<GLsizei>(gl.buffers.size()), gl.buffers.data());
    gl.DeletePrograms();
}

GlDrawer::Programs GlDrawer::Kind() const {
    return _gl->kind;
}

// Width and height are those of the target in pixels and must not be zero, as both are divided by.
// SDL keeps its own record of the state it has set, so all that is changed from here on has to be
// put back by End before SDL draws again.
void GlDrawer::Begin(int width, int height, bool isTexture) {
    Gl& gl = *_gl;
    gl.GetIntegerv(GL_CURRENT_PROGRAM, &gl.savedProgram);
    gl.GetIntegerv(GL_ARRAY_BUFFER_BINDING, &gl.savedArrayBuffer);
    gl.GetIntegerv(GL_ELEMENT_ARRAY_BUFFER_BINDING, &gl.savedElementBuffer);
    gl.GetIntegerv(GL_VIEWPORT, gl.savedViewport.data());
    gl.savedBlending = gl.IsEnabled(GL_BLEND) == GL_TRUE;
    gl.GetIntegerv(GL_BLEND_SRC_RGB, &gl.savedBlend[0]);
    gl.GetIntegerv(GL_BLEND_DST_RGB, &gl.savedBlend[1]);
    gl.GetIntegerv(GL_BLEND_SRC_ALPHA, &gl.savedBlend[2]);
    gl.GetIntegerv(GL_BLEND_DST_ALPHA, &gl.savedBlend[3]);
    // Both stay bound until End, and Upload and Draw work on whatever is bound here.
    gl.BindBuffer(GL_ARRAY_BUFFER, gl.buffers[0]);
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, gl.buffers[1]);
    gl.Viewport(0, 0, width, height);
    // OpenGL counts rows from the bottom. SDL keeps a texture's first row at the bottom too, so
    // that it reads the right way up when drawn again.
    const float down = isTexture ? 1.0f : -1.0f;
    // For a window of 200 by 100 this is (0.01, -0.02, -1, 1): pixel (0, 0) lands on (-1, 1), the
    // top left, and (200, 100) on (1, -1). For a texture of that size it is (0.01, 0.02, -1, -1),
    // which puts pixel (0, 0) at the bottom left.
    const std::array toDevice{2.0f / static_cast<float>(width),
                              down * 2.0f / static_cast<float>(height), -1.0f, -down};
    if (gl.kind == Programs::Assembly) {
        // A program of the shading language, as SDL's own, would come before these.
        gl.UseProgram(0);
        gl.Enable(GL_VERTEX_PROGRAM_ARB);
        gl.BindProgram(GL_VERTEX_PROGRAM_ARB, gl.vertex);
        gl.ProgramLocalParameter4f(GL_VERTEX_PROGRAM_ARB, 0, toDevice[0], toDevice[1], toDevice[2],
                                   toDevice[3]);
        gl.Enable(GL_FRAGMENT_PROGRAM_ARB);
    } else {
        // A uniform belongs to one program and is set on the program in use, so each takes its
        // turn. The index follows toDeviceAt, textured first.
        for (std::size_t which = 0; which < gl.toDeviceAt.size(); ++which) {
            gl.UseProgram(which == 0 ? gl.textured : gl.plain);
            gl.Uniform4f(gl.toDeviceAt[which], toDevice[0], toDevice[1], toDevice[2], toDevice[3]);
        }
        // Matches the zero put in `fragment` below, so that the first Use does not take a program
        // for bound that is not.
        gl.UseProgram(0);
    }
    // SDL may have changed all of this since the last round, so nothing remembered from then can
    // be relied on.
    gl.fragment = 0;
    gl.texture = nullptr;
    gl.blend.reset();
    gl.sampler = -1;
    for (const GLuint attribute : {kPosition, kColor, kUv}) {
        gl.EnableVertexAttribArray(attribute);
    }
}

// Call it after Begin, which binds the two buffers it fills, and before the draws whose ranges
// index into these spans. A second call in the same round replaces the data of the first.
void GlDrawer::Upload(std::span<const SDL_Vertex> vertices, std::span<const int> indices) {
    Gl& gl = *_gl;
    // A new store each time, so that the driver need not wait for draws that still read the last.
    gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size_bytes()), vertices.data(),
                  GL_STREAM_DRAW);
    gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size_bytes()),
                  indices.data(), GL_STREAM_DRAW);
    constexpr GLsizei kStride = sizeof(SDL_Vertex);
    // With a buffer bound, OpenGL reads the pointer argument as an offset in bytes from the
    // buffer's start.
    const auto at = [](std::size_t offset) { return reinterpret_cast<const void*>(offset); };
    // Each call also records the buffer bound to GL_ARRAY_BUFFER at that moment as the source of
    // its attribute.
    gl.VertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, kStride,
                           at(offsetof(SDL_Vertex, position)));
    // Normalized, so that a byte of 255 reaches the program as 1.0 and 0 as 0.
    gl.VertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, kStride,
                           at(offsetof(SDL_Vertex, color)));
    gl.VertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, kStride,
                           at(offsetof(SDL_Vertex, tex_coord)));
}

void GlDrawer::Draw(SDL_Texture* texture, bool smooth, Blend blend, const Range& range) {
    Gl& gl = *_gl;
    // A null texture chooses the program that takes the corner colours alone.
    bool changes = gl.Use(texture != nullptr ? gl.textured : gl.plain);
    gl.SetBlend(blend);
    // A draw without a texture leaves the last one bound and remembered. For textured, plain and
    // again the same texture, the program changes each time but the texture is bound just once.
    if (texture != nullptr && texture != gl.texture) {
        gl.texture = texture;
        SDL_GL_BindTexture(texture, nullptr, nullptr);
        changes = true;
    }
    if (const int sampler = smooth ? 1 : 0; texture != nullptr && sampler != gl.sampler) {
        gl.sampler = sampler;
        gl.BindSampler(0, gl.samplers[static_cast<std::size_t>(sampler)]);
        changes = true;
    }
    // A change of program, texture or sampler counts, and several at one draw count once. A change
    // of blend alone does not.
    ++gl.counted.draws;
    gl.counted.changes += changes ? 1 : 0;
    // The lowest and highest vertex are a promise to the driver that every index of the range lies
    // between them, both included. The last argument is an offset in bytes: a first index of 6
    // starts at byte 24 with four-byte ints.
    gl.DrawRangeElements(GL_TRIANGLES, static_cast<GLuint>(range.lowestVertex),
                         static_cast<GLuint>(range.highestVertex),
                         static_cast<GLsizei>(range.indexCount), GL_UNSIGNED_INT,
                         reinterpret_cast<const void*>(range.firstIndex * sizeof(int)));
}

// Must follow every Begin before SDL's renderer draws again. It first lets go of what the draws
// bound, then restores what Begin saved.
void GlDrawer::End() {
    Gl& gl = *_gl;
    for (const GLuint attribute : {kPosition, kColor, kUv}) {
        gl.DisableVertexAttribArray(attribute);
    }
    // A sampler left on the unit would go on overriding the filtering of the textures that SDL
    // draws.
    if (gl.sampler >= 0) {
        gl.BindSampler(0, 0);
    }
    // Only the last texture bound is still in place, so one unbinding is enough.
    if (gl.texture != nullptr) {
        SDL_GL_UnbindTexture(gl.texture);
    }
    if (gl.kind == Programs::Assembly) {
        // The assembly stages are switched on separately from programs of the shading language, so
        // putting back SDL's program would not turn them off.
        gl.BindProgram(GL_FRAGMENT_PROGRAM_ARB, 0);
        gl.Disable(GL_FRAGMENT_PROGRAM_ARB);
        gl.BindProgram(GL_VERTEX_PROGRAM_ARB, 0);
        gl.Disable(GL_VERTEX_PROGRAM_ARB);
    }
    gl.UseProgram(static_cast<GLuint>(gl.savedProgram));
    gl.BindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(gl.savedArrayBuffer));
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLuint>(gl.savedElementBuffer));
    gl.Viewport(gl.savedViewport[0], gl.savedViewport[1], gl.savedViewport[2], gl.savedViewport[3]);
    if (gl.savedBlending) {
        gl.Enable(GL_BLEND);
    } else {
        gl.Disable(GL_BLEND);
    }
    // Restored even if blending was off, because the factors outlast the switch and SDL may turn
    // blending on again without setting them.
    gl.BlendFuncSeparate(
        static_cast<GLenum>(gl.savedBlend[0]), static_cast<GLenum>(gl.savedBlend[1]),
        static_cast<GLenum>(gl.savedBlend[2]), static_cast<GLenum>(gl.savedBlend[3]));
}

GlDrawer::Counts GlDrawer::Counted() const {
    return _gl->counted;
}

bool GlDrawer::CanCopy() const {
    return _gl->BlitFramebuffer != nullptr;
}

// Gives the texture new storage, after which its contents are undefined and must be painted whole.
// The size has to be the texture's own. False means that it could not be bound or is not plain,
// and its storage is then as before.
bool GlDrawer::LayOutAsWindow(SDL_Texture* texture, int width, int height) {
    Gl& gl = *_gl;
    // Draws that SDL still holds back may use the texture, so they go out before its storage is
    // replaced.
    SDL_RenderFlush(gl.renderer);
    float widthFraction = 0;
    float heightFraction = 0;
    // For a texture 100 texels wide, SDL reports a width of 1.0 when it is plain, 0.78125 when it
    // is padded to 128, and 100 when its coordinates count texels.
    if (SDL_GL_BindTexture(texture, &widthFraction, &heightFraction) != 0) {
        return false;
    }
    // Coordinates of 0 to 1 over the texture's own size: a plain two-dimensional texture, rather
    // than one counted in texels or padded to a power of two.
    const bool isPlain = widthFraction == 1.0f && heightFraction == 1.0f;
    if (isPlain) {
        // SDL asks for sized red, green, blue and alpha, which a driver may keep in any order;
        // unsized, the driver takes the order of the pixels given, which is the window's.
        gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_BGRA, GL_UNSIGNED_BYTE,
                      nullptr);
    }
    SDL_GL_UnbindTexture(texture);
    return isPlain;
}

// Call it only where CanCopy is true, with the frame's texture as SDL's current render target. The
// window is the render target afterwards.
void GlDrawer::CopyToWindow(int width, int height) {
    Gl& gl = *_gl;
    // Holds the name of the framebuffer that SDL draws the texture through, not of the texture
    // itself. It has to be read before the target changes, since SDL then binds the window's in
    // its place.
    GLint texture = 0;
    gl.GetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &texture);
    SDL_SetRenderTarget(gl.renderer, nullptr);
    gl.BindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(texture));
    // The texture's first row is the frame's top, the window's is its bottom.
    gl.BlitFramebuffer(0, 0, width, height, 0, height, width, 0, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    // Asked for rather than taken to be zero, as a platform may give its window a framebuffer with
    // another name. Reading is then set to the window again, so that it matches drawing as SDL
    // left it.
    GLint window = 0;
    gl.GetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &window);
    gl.BindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(window));
}

}  // namespace snug
