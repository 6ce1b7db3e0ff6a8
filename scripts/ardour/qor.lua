-- Helpers shared by the scripts that drive ardour7-lua headless: the Dummy
-- audio backend, sessions at 48 kHz, a stereo track with one plug-in, checks
-- and a final verdict that the runner looks for.

Qor = {}

Qor.rate = 48000
Qor.failures = 0

function Qor.check(condition, what)
    if condition then
        print("ok    " .. what)
    else
        Qor.failures = Qor.failures + 1
        print("FAIL  " .. what)
    end
    return condition
end

function Qor.near(a, b, tolerance)
    return a ~= nil and b ~= nil and math.abs(a - b) <= (tolerance or 1e-6)
end

-- The runner treats a run as passed only when this line is printed last, so a
-- script that dies half-way (or a host that exits early) cannot pass.
function Qor.finish()
    if Qor.failures == 0 then
        print("RESULT: OK")
    else
        print(string.format("RESULT: FAILED (%d checks)", Qor.failures))
    end
end

-- The Dummy backend is hidden by default; its capture ports can generate a
-- test signal ("Pink Noise", "Silence", ...), chosen by its device name.
function Qor.start_dummy(signal)
    ARDOUR.config():set_hide_dummy_backend(false)
    local backend = AudioEngine:set_backend("None (Dummy)", "", "")
    assert(backend and not backend:isnil(), "no Dummy backend")
    assert(backend:set_device_name(signal) == 0, "Dummy backend has no signal " .. signal)
    return backend
end

function Qor.session_root()
    local root = os.getenv("QOR_SESSION_ROOT")
    assert(root and root ~= "", "QOR_SESSION_ROOT is not set")
    return root
end

function Qor.create_session(name)
    local dir = ARDOUR.LuaAPI.build_filename(Qor.session_root(), name)
    local session = create_session(dir, name, Qor.rate)
    assert(session, "cannot create session " .. dir)
    return session, dir
end

function Qor.load_session(name, snapshot)
    local dir = ARDOUR.LuaAPI.build_filename(Qor.session_root(), name)
    local session = load_session(dir, snapshot or name)
    assert(session, "cannot load session " .. dir)
    return session, dir
end

-- How many times Ardour has marked a session as modified so far, as the
-- dirty probe (run.sh --dirty-probe) logs it; nil without the probe. Marks
-- made while a session loads change nothing; any later one leaves the
-- session modified.
function Qor.dirty_marks()
    local log = os.getenv("QOR_ARDOUR_DIRTY_LOG")
    local text = log and Qor.read_file(log)
    if not text then
        return nil
    end
    return select(2, text:gsub("\n", ""))
end

-- Checks that nothing marked the session as modified since `marks` (what
-- Qor.dirty_marks answered when it had loaded), then that the probe does
-- see the mark of the plug-in parameter `index` turned at the insert, as a
-- user would: call it last.
function Qor.check_not_dirty(marks, what, insert, index)
    local now = Qor.dirty_marks()
    if not Qor.check(marks ~= nil and now ~= nil, "Ardour's marks of a modified session are logged") then
        return
    end
    Qor.check(now == marks, string.format("%s: the session is not modified (%d marks)", what, now - marks))
    local value = ARDOUR.LuaAPI.get_plugin_insert_param(insert, index, false)
    ARDOUR.LuaAPI.set_plugin_insert_param(insert, index, 1 - value)
    Qor.check(Qor.dirty_marks() > now, "a parameter turned at the host does mark the session modified")
end

-- Sessions must not be closed while Lua still holds references to routes or
-- processors: Ardour waits for them forever.
function Qor.close_session()
    collectgarbage()
    collectgarbage()
    close_session()
end

-- A stereo track fed from the backend's first two capture ports. It monitors
-- its input so that the generated signal runs through its plug-ins while the
-- transport stands still.
function Qor.add_stereo_track(session, name)
    local tracks = session:new_audio_track(2, 2, nil, 1, name,
        ARDOUR.PresentationInfo.max_order, ARDOUR.TrackMode.Normal, true)
    assert(tracks:size() == 1, "cannot add track " .. name)
    local track = tracks:front()
    Qor.monitor_input(track)
    return track
end

function Qor.monitor_input(track)
    track:monitoring_control():set_value(ARDOUR.MonitorChoice.MonitorInput,
        PBD.GroupControlDisposition.NoGroup)
end

function Qor.find_track(session, name)
    local track = session:route_by_name(name)
    assert(track and not track:isnil(), "no track " .. name)
    return track:to_track()
end

-- Inserts a plug-in at `position` among the route's processors (0, the
-- default, puts it first, ahead of the fader); `kind` is an ARDOUR.PluginType
-- and `id` the plug-in's name or unique id.
function Qor.add_plugin(session, route, id, kind, position)
    local processor = ARDOUR.LuaAPI.new_plugin(session, id, kind, "")
    assert(not processor:isnil(), "Ardour cannot find the plug-in " .. id)
    assert(route:add_processor_by_index(processor, position or 0, nil, true) == 0,
        "cannot insert the plug-in " .. id)
    return processor
end

-- Index (as Ardour numbers a plug-in's controls) of the input parameter with
-- this label, or nil.
function Qor.parameter_index(plugin, label)
    for i = 0, plugin:parameter_count() - 1 do
        if plugin:parameter_is_input(i) and plugin:parameter_label(i) == label then
            return i
        end
    end
    return nil
end

-- Waits while the engine runs its process cycles.
function Qor.run_for(seconds)
    sleep(seconds)
end

-- Processing time of one plug-in insert per cycle in microseconds (minimum,
-- maximum, average, deviation) from Ardour's own statistics, or nil before
-- Ardour has measured any cycle.
function Qor.insert_stats(insert)
    local measured, values = insert:get_stats(0, 0, 0, 0)
    if not measured then
        return nil
    end
    return { min = values[1], max = values[2], avg = values[3], dev = values[4] }
end

function Qor.read_file(path)
    local file = io.open(path, "rb")
    if not file then
        return nil
    end
    local text = file:read("a")
    file:close()
    return text
end

-- The XML element of the first processor with this unique id in a saved
-- session file, or nil.
function Qor.processor_xml(session_file, unique_id)
    local text = Qor.read_file(session_file)
    if not text then
        return nil
    end
    local escaped = unique_id:gsub("%p", "%%%0")
    local start = text:find('<Processor [^>]-unique%-id="' .. escaped .. '"')
    if not start then
        return nil
    end
    local finish = select(2, text:find("</Processor>", start, true))
    return finish and text:sub(start, finish) or nil
end

-- The plug-in's saved state in a session file: the chunks of its VST3
-- preset stream by id, the stream itself and its base64 text as the file
-- holds it; or nil and the reason.
function Qor.saved_plugin_state(session_file, unique_id)
    local xml = Qor.processor_xml(session_file, unique_id)
    if not xml then
        return nil, "the session file has no processor entry for the plug-in"
    end
    local encoded = xml:match("<chunk>%s*(.-)%s*</chunk>")
    if not encoded or #encoded == 0 then
        return nil, "the processor entry holds no plug-in state"
    end
    local blob = Qor.base64_decode(encoded)
    local chunks, why = Qor.vst3_preset_chunks(blob)
    if not chunks then
        return nil, why
    end
    return chunks, blob, encoded
end

local base64_alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/"

function Qor.base64_decode(text)
    local bits = {}
    for c in text:gmatch("[%w%+/]") do
        local value = base64_alphabet:find(c, 1, true) - 1
        for b = 5, 0, -1 do
            bits[#bits + 1] = (value >> b) & 1
        end
    end
    local bytes = {}
    for i = 1, #bits - 7, 8 do
        local byte = 0
        for b = 0, 7 do
            byte = byte * 2 + bits[i + b]
        end
        bytes[#bytes + 1] = string.char(byte)
    end
    return table.concat(bytes)
end

-- Ardour keeps a VST3 plug-in's state as a VST3 preset stream: "VST3", a
-- format version, the class id as 32 characters, the offset of the chunk
-- list; the list is "List", a count and entries of id, offset and size. The
-- component's state is the entry "Comp", the controller's "Cont". Returns the
-- chunks by id, or nil and the reason.
function Qor.vst3_preset_chunks(blob)
    if #blob < 48 or blob:sub(1, 4) ~= "VST3" then
        return nil, "not a VST3 preset stream"
    end
    local list_offset = string.unpack("<i8", blob, 41)
    if list_offset < 48 or list_offset + 8 > #blob or blob:sub(list_offset + 1, list_offset + 4) ~= "List" then
        return nil, "no chunk list"
    end
    local count = string.unpack("<i4", blob, list_offset + 5)
    local chunks = {}
    local entry = list_offset + 9
    for _ = 1, count do
        if entry + 19 > #blob then
            return nil, "chunk list cut short"
        end
        local id = blob:sub(entry, entry + 3)
        local offset, size = string.unpack("<i8<i8", blob, entry + 4)
        if offset < 0 or size < 0 or offset + size > #blob then
            return nil, "chunk " .. id .. " out of bounds"
        end
        chunks[id] = blob:sub(offset + 1, offset + size)
        entry = entry + 20
    end
    return chunks
end

-- What the scripts know of the plug-in itself.
Qor.Kestrin = {
    name = "Qor Kestrin",
    maker = "Brelvik",
    -- Output parameters: 24 the sample rate x 1e-6, 25 the activity flag,
    -- 26 + slot the packed peak and RMS of band slot 0 to 30, 120 the heartbeat.
    sample_rate_id = 24,
    activity_id = 25,
    first_band_id = 26,
    band_count = 31,
    -- The processor's state: the ten user parameter slots, then the bypass,
    -- as little-endian doubles.
    processor_state_size = 88,
}

-- Ardour numbers a VST3 plug-in's parameters in the controller's order: the
-- seven user parameters, then the outputs 24 to 57 (29 titled "Display"),
-- then "Bypass" and "Processing". Returns the Ardour index of an output id
-- after checking that order on the plug-in, or nil.
function Qor.Kestrin.output_index(plugin, id)
    local first = 7
    if plugin:parameter_label(first + 29 - 24) ~= "Display" or plugin:parameter_is_input(first) then
        return nil
    end
    return first + id - 24
end

-- A packed band meter holds the RMS code in its upper and the peak code in
-- its lower ten bits; a code c stands for the level (c / 1023)^4 x 16.
function Qor.Kestrin.decode_band(packed)
    local n = math.floor(packed * 1048575 + 0.5)
    local function level(code)
        return (code / 1023) ^ 4 * 16
    end
    return level(n % 1024), level(n // 1024)
end

function Qor.db(level)
    return level > 0 and 20 * math.log(level, 10) or -200
end

function Qor.base64_encode(bytes)
    local out = {}
    for i = 1, #bytes, 3 do
        local a, b, c = bytes:byte(i, i + 2)
        local n = (a << 16) | ((b or 0) << 8) | (c or 0)
        local chars = 2 + (b and 1 or 0) + (c and 1 or 0)
        for k = 1, 4 do
            if k <= chars then
                local v = (n >> (6 * (4 - k))) & 63
                out[#out + 1] = base64_alphabet:sub(v + 1, v + 1)
            else
                out[#out + 1] = "="
            end
        end
    end
    return table.concat(out)
end

-- Builds a VST3 preset stream from chunks given as a list of { id, bytes },
-- with the header's class id taken from `template` (another such stream).
function Qor.vst3_preset_stream(template, chunks)
    local parts = { template:sub(1, 40), "" }
    local offset = 48
    local list = { "List", string.pack("<i4", #chunks) }
    local body = {}
    for _, chunk in ipairs(chunks) do
        body[#body + 1] = chunk[2]
        list[#list + 1] = chunk[1] .. string.pack("<i8<i8", offset, #chunk[2])
        offset = offset + #chunk[2]
    end
    parts[2] = string.pack("<i8", offset)
    return table.concat(parts) .. table.concat(body) .. table.concat(list)
end

-- Steps the session round trips of both plug-in formats share.

-- Runs one step of a script under pcall so that a step that dies counts as a
-- failed check and the script still reaches its verdict; returns pcall's
-- results.
function Qor.step(what, fn, ...)
    local results = table.pack(pcall(fn, ...))
    Qor.check(results[1], what .. (results[1] and "" or (": " .. tostring(results[2]))))
    return table.unpack(results, 1, results.n)
end

-- Sets each { label, value } of `settings` on the plug-in, checking that it
-- offers a parameter with that label.
function Qor.set_parameters(insert, plugin, settings)
    for _, s in ipairs(settings) do
        local index = Qor.parameter_index(plugin, s.label)
        if Qor.check(index ~= nil, "the plug-in offers the parameter " .. s.label) then
            ARDOUR.LuaAPI.set_plugin_insert_param(insert, index, s.value)
        end
    end
end

function Qor.check_parameters(insert, plugin, settings, when)
    for _, s in ipairs(settings) do
        local index = Qor.parameter_index(plugin, s.label)
        local value = index and ARDOUR.LuaAPI.get_plugin_insert_param(insert, index, false)
        Qor.check(Qor.near(value, s.value, 1e-5),
            string.format("%s: %s is %g (%s)", when, s.label, s.value, tostring(value)))
    end
end

-- Lets the engine run for a second and checks that the insert processed
-- cycles and that the signal reaches both channels of the track's meter.
function Qor.check_signal_passes(track, insert)
    Qor.run_for(1)
    Qor.check(Qor.insert_stats(insert) ~= nil, "the plug-in processed audio cycles")
    for channel = 0, 1 do
        local level = track:peak_meter():meter_level(channel, ARDOUR.MeterType.MeterPeak)
        Qor.check(level > -40, string.format("channel %d passes the signal (peak %.1f dBFS)", channel + 1, level))
    end
end

-- The insert of the first plug-in on a reloaded track, or nil (a failed
-- check) when the track has none.
function Qor.first_insert(track, what)
    local processor = track:nth_plugin(0)
    if not Qor.check(not processor:isnil(), what) then
        return nil
    end
    return processor:to_insert()
end

-- Adds the plug-in of the given ARDOUR.PluginType to the track and checks its
-- name, its maker and its two audio inputs and outputs; returns the insert
-- and the plug-in.
function Qor.Kestrin.add_to(session, track, kind)
    local processor = Qor.add_plugin(session, track, Qor.Kestrin.name, kind)
    local insert = processor:to_insert()
    local plugin = insert:plugin(0)
    Qor.check(plugin:name() == Qor.Kestrin.name, "Ardour loaded \"" .. plugin:name() .. "\"")
    Qor.check(plugin:maker() == Qor.Kestrin.maker, "made by \"" .. plugin:maker() .. "\"")
    Qor.check(insert:natural_input_streams():n_audio() == 2
        and insert:natural_output_streams():n_audio() == 2, "two audio inputs and two outputs")
    return insert, plugin
end

-- The product chunk (the VST3 controller's state, the VST 2.4 program
-- chunk): version, the code "Qokn" as a little-endian integer, the preset
-- block, then a block of doubles that starts with a marker and holds IN and
-- Channel.
Qor.Kestrin.product_chunk = {
    size = 1737,
    code_bytes = "nkoQ",
    state_block_offset = 1225,
    state_block_marker = 14197713.0203174,
}

-- Checks that `chunk` is a whole product chunk whose state block holds the
-- values of the first two `settings` (IN and Channel); `what` names the chunk.
function Qor.Kestrin.check_product_chunk(chunk, what, settings)
    local layout = Qor.Kestrin.product_chunk
    if not Qor.check(chunk ~= nil and #chunk == layout.size and chunk:sub(5, 8) == layout.code_bytes,
            what .. " is a product chunk of " .. layout.size .. " bytes") then
        return
    end
    local marker, input, channel = string.unpack("<d<d<d", chunk, layout.state_block_offset + 1)
    Qor.check(marker == layout.state_block_marker, "the product chunk ends with its state block")
    for _, entry in ipairs({ { settings[1], input }, { settings[2], channel } }) do
        Qor.check(Qor.near(entry[2], entry[1].value),
            string.format("%s holds %s = %g (%g)", what, entry[1].label, entry[1].value, entry[2]))
    end
end
